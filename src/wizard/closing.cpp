// Closing the window, and the finish button.
#include "wizard/closing.h"

#include "install/suite_files.h"
#include "runtime/commands.h"
#include "runtime/kinds.h"
#include "runtime/program.h"
#include "runtime/properties.h"
#include "wizard/install_request.h"
#include "wizard/step_loop.h"
#include "wizard/units.h"

using rt::ReadUnitProperty;
using rt::Window;
using rt::WriteUnitProperty;

namespace {

constexpr StepLoop kFadeOut{Unit::窗口EX1, WindowEx::kContentAlpha, -1, Passed::Below, 1, 2};

int gCloseExitCode = 0;
// Window's thread only.
bool gClosing = false;

void LowerFinishButton() {
  const int32_t alpha = ReadUnitProperty(Window::Wizard, Unit::按钮EX3, ButtonEx::kAlpha).Int();
  WriteUnitProperty(Window::Wizard, Unit::按钮EX3, ButtonEx::kAlpha, alpha - 1);
}

}  // namespace

void ClosingFade() {
  WriteUnitProperty(Window::Wizard, Unit::窗口EX1, WindowEx::kLayeredMode, 1);
  RunStepLoop(kFadeOut, LowerFinishButton);
}

void SetCloseExitCode(int code) { gCloseExitCode = code; }
bool ClosingBegun() { return gClosing; }

void OnWindowClosing() {
  gClosing = true;
  ClosingFade();
  rt::ExitProgram(gCloseExitCode);
}

void OnFinishClick() {
  gClosing = true;
  ClosingFade();
  const std::string program = install::MainProgramPath(AcceptedInstallRequest().folder);
  unsigned long error = 0;
  // The install itself succeeded: a program that won't start is told, not
  // an exit code.
  if (!rt::OpenWithShell(program, &error)) {
    rt::ShowMessageBox("无法启动“" + program + "”。\n原因：" + rt::SystemErrorText(error), 0);
  }
  rt::ExitProgram(0);
}
