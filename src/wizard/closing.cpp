// Closing the window, and the finish button.
#include "wizard/closing.h"

#include "kit/kinds.h"
#include "runtime/commands.h"
#include "runtime/services.h"
#include "wizard/handlers.h"
#include "wizard/step_loop.h"

using rt::ReadUnitProperty;
using rt::Window;
using rt::WriteUnitProperty;

namespace {

constexpr char kMainProgram[] = "\\corvalin.exe";
constexpr StepLoop kFadeOut{Unit::窗口EX1, WindowEx::kContentAlpha, -1, Passed::Below, 1, 2};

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

bool ClosingBegun() { return gClosing; }

void OnWindowClosing() {
  gClosing = true;
  ClosingFade();
  rt::ExitProgram(0);
}

void OnFinishClick() {
  gClosing = true;
  ClosingFade();
  const std::string folder = ReadUnitProperty(Window::Wizard, Unit::编辑框EX1, EditboxEx::kContent).Text();
  rt::OpenWithShell(folder + kMainProgram);
  rt::ExitProgram(0);
}
