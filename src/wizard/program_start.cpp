// The program's start routine.
#include "wizard/program_start.h"

#include "kit/skinned_window.h"
#include "runtime/program.h"
#include "runtime/startup.h"
#include "wizard/stored_window.h"

namespace {

// Nothing to set up or tear down: the dot counter starts at 0 by itself.
void SetUpGlobals() {}
void OnProgramEnd() {}

}  // namespace

void InitWizardRuntime() { rt::InitRuntime(StoredWindowDefinition(), kit::CreateSkinnedWindow); }

int ProgramStart() {
  InitWizardRuntime();
  SetUpGlobals();
  rt::RegisterEndRoutine(OnProgramEnd);
  rt::LoadStartWindow(rt::Window::Wizard);
  rt::RunMessageLoop();
  return 0;
}
