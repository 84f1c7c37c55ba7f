// Closing the window, and the finish button.
#include "wizard/closing.h"

#include "runtime/commands.h"
#include "runtime/kinds.h"
#include "runtime/program.h"
#include "runtime/properties.h"
#include "wizard/step_loop.h"
#include "wizard/units.h"

using rt::ReadUnitProperty;
using rt::Window;
using rt::WriteUnitProperty;

namespace {

constexpr char kMainProgram[] = "\\corvalin.exe";
constexpr StepLoop kFadeOut{Unit::窗口EX1, WindowEx::kContentAlpha, -1, Passed::Below, 1, 2};

void LowerFinishButton() {
  const int32_t alpha = ReadUnitProperty(Window::Wizard, Unit::按钮EX3, ButtonEx::kAlpha).Int();
  WriteUnitProperty(Window::Wizard, Unit::按钮EX3, ButtonEx::kAlpha, alpha - 1);
}

}  // namespace

void ClosingFade() {
  WriteUnitProperty(Window::Wizard, Unit::窗口EX1, WindowEx::kLayeredMode, 1);
  RunStepLoop(kFadeOut, LowerFinishButton);
}

void OnWindowClosing() {
  ClosingFade();
  rt::ExitProgram(0);
}

void OnFinishClick() {
  ClosingFade();
  const std::string folder = ReadUnitProperty(Window::Wizard, Unit::编辑框EX1, EditboxEx::kContent).Text();
  rt::OpenWithShell(folder + kMainProgram);
  rt::ExitProgram(0);
}
