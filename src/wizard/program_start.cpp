// The program's start routine.
#include "runtime/program.h"

namespace {

// Nothing to set up or tear down: the dot counter starts at 0 by itself.
void SetUpGlobals() {}
void OnProgramEnd() {}

}  // namespace

int ProgramStart() {
  rt::InitRuntime();
  SetUpGlobals();
  rt::RegisterEndRoutine(OnProgramEnd);
  rt::LoadStartWindow(rt::Window::Wizard);
  rt::RunMessageLoop();
  return 0;
}
