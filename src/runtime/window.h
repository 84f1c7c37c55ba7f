// The wizard's one real window and the runtime's hidden window, both owned
// by the window's thread. Internal to the runtime.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "runtime/definition.h"

namespace rt {

bool OnWindowThread();
HWND WizardHwnd();
HWND RuntimeHwnd();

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

// Creates the wizard window, not yet shown, with every unit at its initial
// values. Replaces an earlier one (tests build it more than once).
bool BuildWizardWindow(const WindowDef& def);

// Effects of property writes that need the window's thread.
void ApplyLayeredMode(bool layered);
void ApplyButtonEnabled(Unit button);
void ApplyTimerPeriod(Unit timer, int32_t period);
void ApplyWindowVisible(bool visible);
void ApplyWindowPointer(const std::string& bytes);

}  // namespace rt

namespace rt {
// Carries out a worker's write on the window's thread (properties.cpp).
LRESULT HandleWriteRequest(WPARAM wParam);
}  // namespace rt
