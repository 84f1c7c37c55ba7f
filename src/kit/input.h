// The kit's answer to mouse and keyboard input on the window: hover and
// press states, the mouse entered and left events, clicks, ticking, moving
// the window by its background, the caption buttons and the edit box.
// Window's thread only.
#pragma once

#include <windows.h>

#include "kit/look.h"

namespace kit {

// Moving the window by its background: part of the window's state.
struct Drag {
  bool active = false;
  POINT cursor{};  // where the press was, screen coordinates
  POINT window{};  // the window's top left then
};

// Posted to the window when a unit with a kept click is enabled.
constexpr UINT kHeldClickMessage = WM_APP + 3;

// The current window's input state.
InputState& Input();

void OnMouseMove(HWND hwnd, POINT client);
void OnMouseLeave(HWND hwnd);
void OnLeftDown(HWND hwnd, POINT client);
void OnLeftUp(HWND hwnd, POINT client);
void OnRightUp(HWND hwnd, POINT client);
// Another window took the mouse: a press ends without a click.
void OnCaptureLost(HWND hwnd);
// A unit was enabled: a click kept for it is raised from the message loop
// (kHeldClickMessage), not inside whatever enabled it.
void OnUnitEnabled(HWND hwnd, Unit unit);
void OnHeldClick(HWND hwnd);
// Return true when the key or character was the kit's.
bool OnKeyDown(HWND hwnd, WPARAM key);
bool OnChar(HWND hwnd, WPARAM ch);
void OnFocus(HWND hwnd, bool gained);
void OnCaretBlink(HWND hwnd);

// The pointer of the unit under the mouse, for a window with no pointer of
// its own: the I-beam over an edit box, else nullptr (the class arrow).
HCURSOR PointerAt(HWND hwnd, POINT client);

}  // namespace kit
