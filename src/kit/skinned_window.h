// The kit's window: the rt::WindowHost that shows the units of a window
// definition, answers its messages, and holds all of the window's state in
// one object made with the window and gone with it.
#pragma once

#include <windows.h>

#include <map>
#include <memory>

#include "kit/dib.h"
#include "kit/edit.h"
#include "kit/frame.h"
#include "kit/input.h"
#include "kit/look.h"
#include "runtime/window.h"

namespace kit {

// What the kit keeps for a window between messages.
struct WindowState {
  rt::WindowRecord record;
  InputState input;
  Drag drag;
  Layers layers;
  std::map<Unit, EditMemory> edits;
};

// The state of the window the kit serves now. Window's thread.
WindowState& State();

// The factory InitRuntime takes: the window of the definition, built from
// the store, not yet shown; nullptr when it could not be made.
std::unique_ptr<rt::WindowHost> CreateSkinnedWindow(const rt::WindowDef& def);

// Puts a composed frame on the window: through UpdateLayeredWindow with
// per-pixel alpha and the given constant alpha when layered, by BitBlt when
// opaque.
void PresentFrame(HWND hwnd, const Dib& frame, bool layered, BYTE alpha);

}  // namespace kit
