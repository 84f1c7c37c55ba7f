// How each kind of unit draws itself into its own layer, knowing nothing of
// the window.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include "kit/input.h"
#include "runtime/store.h"

namespace kit {

// Draws unit id, whose record is r, at (0,0) in a w x h layer.
void DrawUnit(Unit id, const rt::UnitRecord& r, const InputState& input, Gdiplus::Graphics& g, int w, int h);

// Where the window skin's caption buttons sit, in window coordinates.
RECT MinimizeButtonRect(int windowWidth);
RECT CloseButtonRect(int windowWidth);

}  // namespace kit
