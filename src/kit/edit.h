// The install-folder edit box: caret, selection, clipboard commands and its
// menu. Typed input is refused; cut, copy, paste, undo and select-all work.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include "runtime/store.h"

namespace kit {

void EditPress(POINT client, bool extend);
void EditDragTo(POINT client);
// Returns true for every key the box swallows.
bool EditKey(WPARAM key);
void EditContextMenu(HWND hwnd, POINT client);

void DrawEdit(const rt::UnitRecord& r, bool focused, Gdiplus::Graphics& g, int w, int h);

}  // namespace kit
