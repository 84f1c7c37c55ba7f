// What the edit box does with the mouse and the keys: caret, selection,
// the clipboard commands and its menu. Typed input is refused (the box's
// input restriction); cut, copy, paste, undo and select-all work. Window's
// thread only; box is the focused edit box's unit.
#pragma once

#include <windows.h>

#include <string>

#include "kit/scene.h"

namespace kit {

// What a box itself last saw in its content, and the content before its
// own last change (undo swaps the two): part of the window's state.
struct EditMemory {
  std::string known;
  std::string undo;
  bool canUndo = false;
};

// A left press at p (window coordinates) places the caret; with extend
// the selection grows to it instead.
void EditPress(const Scene& scene, Unit box, POINT p, bool extend);
void EditDragTo(const Scene& scene, Unit box, POINT p);
// Returns true for every key the box takes. The clipboard is opened for
// owner.
bool EditKey(HWND owner, const Scene& scene, Unit box, WPARAM key, bool ctrl, bool shift);
// The box's own menu at a screen point.
void EditMenu(HWND owner, const Scene& scene, Unit box, POINT screen);
// Where the caret is, in window coordinates: for the menu from the keyboard.
POINT EditCaretPoint(const Scene& scene, Unit box);
// The text in a CF_UNICODETEXT block of size bytes: up to its first NUL, or
// all of it when the program that put it there left none.
std::wstring ClipboardBlockText(const wchar_t* block, size_t size);

}  // namespace kit
