#include "wizard/animations.h"

#include <atomic>

#include "runtime/kinds.h"
#include "runtime/properties.h"
#include "runtime/threads.h"
#include "wizard/step_loop.h"
#include "wizard/units.h"

using rt::Window;

namespace {

constexpr StepLoop kSlideInPathPanel{Unit::分组框EX1, prop::kLeft, +4, Passed::Above, 2, 2};
constexpr StepLoop kSlideInRulesPanel{Unit::分组框EX2, prop::kLeft, +4, Passed::Above, 15, 2};
constexpr StepLoop kSlideInDesktopOption{Unit::选择框EX2, prop::kLeft, +4, Passed::Above, 15, 2};
constexpr StepLoop kSlideInStartMenuOption{Unit::选择框EX3, prop::kLeft, +4, Passed::Above, 15, 2};
constexpr StepLoop kSlideOutPathPanel{Unit::分组框EX1, prop::kLeft, +4, Passed::Above, 640, 2};
constexpr StepLoop kSlideOutRulesPanel{Unit::分组框EX2, prop::kLeft, -4, Passed::Below, -223, 2};
constexpr StepLoop kSlideOutDesktopOption{Unit::选择框EX2, prop::kLeft, -4, Passed::Below, -223, 2};
constexpr StepLoop kSlideOutStartMenuOption{Unit::选择框EX3, prop::kLeft, -4, Passed::Below, -223, 2};
constexpr StepLoop kFadeInInstallingCaption{Unit::标签EX4, LabelEx::kAlpha, +1, Passed::Above, 254, 2};
constexpr StepLoop kFadeOutWelcome{Unit::标签EX1, LabelEx::kAlpha, -1, Passed::Below, 1, 2};
constexpr StepLoop kFadeInSlogan{Unit::标签EX1, LabelEx::kAlpha, +1, Passed::Above, 254, 2};
constexpr StepLoop kClimbProgress{Unit::进度条EX1, ProgressbarEx::kPosition, +1, Passed::Above, 89, 5};
constexpr StepLoop kFadeOutInstallingCaption{Unit::标签EX4, LabelEx::kAlpha, -1, Passed::Below, 1, 2};
constexpr StepLoop kFadeOutProgressBar{Unit::进度条EX1, ProgressbarEx::kAlpha, -1, Passed::Below, 1, 2};
constexpr StepLoop kFadeInFinishButton{Unit::按钮EX3, ButtonEx::kAlpha, +1, Passed::Above, 254, 2};

constexpr char kSlogan[] = "一键美化  随心所欲";

// Which slide-ins are still running, by slot: path panel, rules panel,
// desktop option, Start-menu option. Set before the thread starts.
std::atomic<bool> gSlidingIn[4];
std::atomic<bool> gProgressClimbing{false};

void SlideIn(int slot, const StepLoop& loop) {
  RunStepLoop(loop);
  gSlidingIn[slot] = false;
}

void SlideOut(int slot, const StepLoop& loop) {
  while (gSlidingIn[slot]) rt::SleepMs(2);
  RunStepLoop(loop);
}

void StartMarked(std::atomic<bool>& running, rt::ThreadEntry entry) {
  running = true;
  if (!rt::StartThread(entry)) running = false;
}

}  // namespace

void SlideInPathPanel() { SlideIn(0, kSlideInPathPanel); }
void SlideInRulesPanel() { SlideIn(1, kSlideInRulesPanel); }
void SlideInDesktopOption() { SlideIn(2, kSlideInDesktopOption); }
void SlideInStartMenuOption() { SlideIn(3, kSlideInStartMenuOption); }
void SlideOutPathPanel() { SlideOut(0, kSlideOutPathPanel); }
void SlideOutRulesPanel() { SlideOut(1, kSlideOutRulesPanel); }
void SlideOutDesktopOption() { SlideOut(2, kSlideOutDesktopOption); }
void SlideOutStartMenuOption() { SlideOut(3, kSlideOutStartMenuOption); }

void FadeInInstallingCaption() { RunStepLoop(kFadeInInstallingCaption); }

void SwapWelcomeForSlogan() {
  RunStepLoop(kFadeOutWelcome);
  rt::WriteUnitProperty(Window::Wizard, Unit::标签EX1, LabelEx::kCaption, kSlogan);
  RunStepLoop(kFadeInSlogan);
  rt::WriteUnitProperty(Window::Wizard, Unit::时钟1, Timer::kPeriod, 10);
}

void ClimbProgress() {
  RunStepLoop(kClimbProgress);
  gProgressClimbing = false;
}

void FadeOutInstallingCaption() { RunStepLoop(kFadeOutInstallingCaption); }
void FadeOutProgressBar() { RunStepLoop(kFadeOutProgressBar); }

void ShowFinishButton() {
  rt::WriteUnitProperty(Window::Wizard, Unit::按钮EX3, ButtonEx::kVisible, 1);
  RunStepLoop(kFadeInFinishButton);
}

void SlideInPathPanelThread() { SlideInPathPanel(); }
void SlideInRulesPanelThread() { SlideInRulesPanel(); }
void SlideInDesktopOptionThread() { SlideInDesktopOption(); }
void SlideInStartMenuOptionThread() { SlideInStartMenuOption(); }
void SlideOutPathPanelThread() { SlideOutPathPanel(); }
void SlideOutRulesPanelThread() { SlideOutRulesPanel(); }
void SlideOutDesktopOptionThread() { SlideOutDesktopOption(); }
void SlideOutStartMenuOptionThread() { SlideOutStartMenuOption(); }
void FadeInInstallingCaptionThread() { FadeInInstallingCaption(); }
void SwapWelcomeForSloganThread() { SwapWelcomeForSlogan(); }
void ClimbProgressThread() { ClimbProgress(); }
void FadeOutInstallingCaptionThread() { FadeOutInstallingCaption(); }
void FadeOutProgressBarThread() { FadeOutProgressBar(); }
void ShowFinishButtonThread() { ShowFinishButton(); }

void StartSlideIns() {
  StartMarked(gSlidingIn[0], SlideInPathPanelThread);
  StartMarked(gSlidingIn[1], SlideInRulesPanelThread);
  StartMarked(gSlidingIn[2], SlideInDesktopOptionThread);
  StartMarked(gSlidingIn[3], SlideInStartMenuOptionThread);
}

void StartSlideOuts() {
  rt::StartThread(SlideOutPathPanelThread);
  rt::StartThread(SlideOutRulesPanelThread);
  rt::StartThread(SlideOutDesktopOptionThread);
  rt::StartThread(SlideOutStartMenuOptionThread);
}

bool ProgressClimbRunning() { return gProgressClimbing; }

void StartProgressClimb() { StartMarked(gProgressClimbing, ClimbProgressThread); }
