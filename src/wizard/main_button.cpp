#include "wizard/main_button.h"

#include "runtime/commands.h"
#include "runtime/kinds.h"
#include "runtime/properties.h"
#include "runtime/threads.h"
#include "wizard/animations.h"
#include "wizard/install_request.h"
#include "wizard/progress_timers.h"
#include "wizard/step_loop.h"
#include "wizard/units.h"
#include "wizard/usable_folder.h"

using rt::ReadUnitProperty;
using rt::Window;
using rt::WriteUnitProperty;

namespace {

constexpr char kNext[] = "下一步";
constexpr char kInstall[] = "安装";
constexpr char kReminder[] = "请仔细阅读《Quillmere用户守则》，并同意！";
constexpr StepLoop kCaptionClimb{Unit::标签EX1, prop::kTop, -1, Passed::Below, 52, 5};

// Set from the caption climb until "安装" is written: a press handled in
// the climb's pumps would start a second set of slide-ins.
bool gCaptionClimbing = false;

bool Ticked(Unit option) { return ReadUnitProperty(Window::Wizard, option, ChoiceboxEx::kTicked).Int() != 0; }

void BeginInstallProgress() {
  gDotCounter = 1;
  WriteUnitProperty(Window::Wizard, Unit::时钟2, Timer::kPeriod, 400);
  StartAnimationThread(FadeInInstallingCaptionThread);
  StartAnimationThread(SwapWelcomeForSloganThread);
}

}  // namespace

void OnMainButtonClick() {
  if (gCaptionClimbing) return;
  const std::string caption = ReadUnitProperty(Window::Wizard, Unit::按钮EX1, ButtonEx::kCaption).Text();
  if (caption == kNext) {
    gCaptionClimbing = true;
    RunStepLoop(kCaptionClimb);
    rt::ProcessPendingEvents();
    StartSlideIns();
    WriteUnitProperty(Window::Wizard, Unit::按钮EX1, ButtonEx::kCaption, kInstall);
    gCaptionClimbing = false;
    return;
  }
  if (caption != kInstall) return;
  if (!Ticked(Unit::选择框EX1)) {
    rt::ShowMessageBox(kReminder, 0);
    return;
  }
  const std::string folder = ReadUnitProperty(Window::Wizard, Unit::编辑框EX1, EditboxEx::kContent).Text();
  if (!IsUsableInstallFolder(folder)) {
    rt::ShowMessageBox(UnusableFolderMessage(folder), 0);
    return;
  }
  AcceptInstallRequest({folder, Ticked(Unit::选择框EX2), Ticked(Unit::选择框EX3)});
  StartSlideOuts();
  WriteUnitProperty(Window::Wizard, Unit::按钮EX1, ButtonEx::kVisible, 0);
  rt::SleepMs(500);
  BeginInstallProgress();
}
