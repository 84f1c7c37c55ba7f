// The program's window, as far as the runtime knows it: a host the program
// hands over a factory for, and its timers; and the runtime's own hidden
// window. All owned by the window's thread. Internal to the runtime, and
// the interface the kit's window implements.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/window_def.h"

namespace rt {

// The window the units live in. It presents them, takes the input, and
// carries out the writes that change the window itself.
class WindowHost {
 public:
  virtual ~WindowHost() = default;
  // nullptr once the window is destroyed.
  virtual HWND hwnd() const = 0;
  virtual void ApplyVisible(bool visible) = 0;
  virtual void ApplyPointer(const std::string& bytes) = 0;
  virtual void ApplyLayeredMode(bool layered) = 0;
  // A unit that keeps a click while disabled (KindRow::keepsClick) was
  // enabled.
  virtual void ApplyEnabled(Unit unit) = 0;
};

// Creates the window from the definition, not yet shown, with the store
// already at its initial values; nullptr on failure.
using HostFactory = std::unique_ptr<WindowHost> (*)(const WindowDef& def);

bool OnWindowThread();
HWND WizardHwnd();
HWND RuntimeHwnd();
// The current window, or nullptr before the first is built.
WindowHost* Host();

// Messages of the runtime's hidden window.
enum : UINT {
  // Posted by a worker thread, which then waits, so a write that moves,
  // shows or arms something happens on the window's thread; wParam points
  // to a WriteRequest.
  WM_APP_WRITE_PROPERTY = WM_APP + 1,
  // Posted by ExitProgram on a worker thread; wParam is the exit code.
  WM_APP_EXIT = WM_APP + 2,
};

// Creates the hidden runtime window; once, at start-up.
bool CreateRuntimeWindow();
void DestroyRuntimeWindow();

// The one place a window and all its state are made: replaces an earlier
// window (tests build it more than once), resets the store, has the host
// made, arms the timer units.
bool BuildWindow(const WindowDef& def, HostFactory makeHost);

void ApplyTimerPeriod(Unit timer, int32_t period);

// The timer unit whose tick carries this window timer id; false for any
// other id, which would otherwise name a button or the window and run its
// handler.
bool TimerOfId(UINT_PTR id, Unit* timer);

}  // namespace rt
