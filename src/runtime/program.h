// Start-up and the end of the program.
#pragma once

#include "runtime/services.h"

namespace rt {

// Initialises COM and GDI+, makes the program's folder current and creates
// the runtime's hidden window. Ends the program with -1 on failure.
void InitRuntime();

// Called once, on the window's thread, when the program ends normally.
void RegisterEndRoutine(void (*routine)());

// Builds the window from the stored definition with events suppressed,
// raises its created event, then shows it.
void LoadStartWindow(Window window);

// Dispatches until the last window is gone.
void RunMessageLoop();

// True once ExitProgram has begun.
bool ProgramEnding();

// A service could not do its work: tell the user and end with -1.
[[noreturn]] void FailService(const char* what);

}  // namespace rt

// The program's own start routine, called by the start-up code.
int ProgramStart();
