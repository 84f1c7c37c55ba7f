// Where the edit box's text, caret and selection lie: shared by its drawing
// and by the mouse and keys that move its caret, so both agree to the pixel.
#pragma once

#include <string>
#include <vector>

#include "runtime/store.h"

namespace kit {

constexpr int kEditPadding = 6;  // between the border and the text

// The text the box shows: its content, or mask characters in a password box.
std::wstring ShownText(const rt::UnitRecord& r);

// The caret position nearest to x, given the text's prefix widths
// (PrefixWidths) and x measured from the text's start.
int IndexAt(const std::vector<int>& widths, int x);

// The scroll (pixels the text is moved left) that keeps the caret in a box
// of the given width, changing the current one as little as possible, and
// leaving no empty room after the text's end.
int ScrollToShow(const std::vector<int>& widths, int caret, int scroll, int boxWidth);

}  // namespace kit
