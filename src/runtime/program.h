// Start-up and the end of the program.
#pragma once

#include "runtime/properties.h"
#include "runtime/window.h"
#include "runtime/window_def.h"

namespace rt {

// Initialises COM and GDI+, makes the program's folder current and creates
// the runtime's hidden window; keeps the definition (which must outlive the
// program) and the factory of its window for LoadStartWindow. Ends the
// program with -1 on failure.
void InitRuntime(const WindowDef& def, HostFactory makeHost);

// Called once, on the window's thread, when the program ends normally.
void RegisterEndRoutine(void (*routine)());

// Builds the window from the definition with events suppressed, raises its
// created event, then shows it.
void LoadStartWindow(Window window);

// Dispatches until the last window is gone.
void RunMessageLoop();

// True once ExitProgram has begun.
bool ProgramEnding();

// Ends the program with code. Never returns. Safe from any thread.
[[noreturn]] void ExitProgram(int code);

// A service could not do its work: tell the user and end with -1.
[[noreturn]] void FailService(const char* what);

namespace testing {
// Builds the window afresh, every unit at its initial values, without
// raising its created event. InitRuntime must have run.
void RebuildWindow();
}  // namespace testing

}  // namespace rt
