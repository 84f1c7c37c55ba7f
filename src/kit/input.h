// The kit's answer to mouse and keyboard input on the wizard window:
// hover and press states, clicks, ticking, the edit box, the caption
// buttons. Window's thread only.
#pragma once

#include <windows.h>

#include "wizard/units.h"

namespace kit {

struct InputState {
  Unit hovered = Unit::Window;   // Window: none
  Unit pressed = Unit::Window;
  Unit focused = Unit::Window;
  int captionHot = 0;            // 1 minimize, 2 close
  int captionPressed = 0;
  // Edit box, in UTF-16 units of its content.
  int caret = 0;
  int anchor = 0;
};

InputState& Input();

// HTCLIENT over a unit that takes input or a caption button, HTCAPTION over
// the background so the window can be dragged.
LRESULT HitTest(HWND hwnd, POINT client);
void OnMouseMove(HWND hwnd, POINT client);
void OnMouseLeave(HWND hwnd);
void OnLeftDown(HWND hwnd, POINT client);
void OnLeftUp(HWND hwnd, POINT client);
void OnRightUp(HWND hwnd, POINT client);
// Returns true when the key was the kit's.
bool OnKeyDown(HWND hwnd, WPARAM key);
bool OnChar(HWND hwnd, WPARAM ch);

}  // namespace kit
