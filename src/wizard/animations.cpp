#include "wizard/animations.h"

#include <windows.h>

#include <atomic>

#include "runtime/commands.h"
#include "runtime/kinds.h"
#include "runtime/properties.h"
#include "runtime/program.h"
#include "runtime/threads.h"
#include "wizard/closing.h"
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

// How many slide-in threads of each unit still run, by slot: path panel,
// rules panel, desktop option, Start-menu option. Counted before the thread
// starts; a count, since two slide-ins of one unit may overlap.
std::atomic<int> gSlidingIn[4];
std::atomic<int> gProgressClimbing{0};

void SlideOut(int slot, const StepLoop& loop) {
  while (gSlidingIn[slot] > 0) rt::SleepMs(2);
  RunStepLoop(loop);
}

constexpr char kNoThread[] = "安装向导无法继续：无法启动新线程。\n原因：";
constexpr int kNoThreadExitCode = 1;

void StartMarked(std::atomic<int>& running, rt::ThreadEntry entry) {
  ++running;
  StartAnimationThread(entry);
}

}  // namespace

void SlideInPathPanel() { RunStepLoop(kSlideInPathPanel); }
void SlideInRulesPanel() { RunStepLoop(kSlideInRulesPanel); }
void SlideInDesktopOption() { RunStepLoop(kSlideInDesktopOption); }
void SlideInStartMenuOption() { RunStepLoop(kSlideInStartMenuOption); }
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

void ClimbProgress() { RunStepLoop(kClimbProgress); }

void FadeOutInstallingCaption() { RunStepLoop(kFadeOutInstallingCaption); }
void FadeOutProgressBar() { RunStepLoop(kFadeOutProgressBar); }

void ShowFinishButton() {
  rt::WriteUnitProperty(Window::Wizard, Unit::按钮EX3, ButtonEx::kVisible, 1);
  RunStepLoop(kFadeInFinishButton);
}

void SlideInPathPanelThread() {
  SlideInPathPanel();
  --gSlidingIn[0];
}
void SlideInRulesPanelThread() {
  SlideInRulesPanel();
  --gSlidingIn[1];
}
void SlideInDesktopOptionThread() {
  SlideInDesktopOption();
  --gSlidingIn[2];
}
void SlideInStartMenuOptionThread() {
  SlideInStartMenuOption();
  --gSlidingIn[3];
}
void SlideOutPathPanelThread() { SlideOutPathPanel(); }
void SlideOutRulesPanelThread() { SlideOutRulesPanel(); }
void SlideOutDesktopOptionThread() { SlideOutDesktopOption(); }
void SlideOutStartMenuOptionThread() { SlideOutStartMenuOption(); }
void FadeInInstallingCaptionThread() { FadeInInstallingCaption(); }
void SwapWelcomeForSloganThread() { SwapWelcomeForSlogan(); }
void ClimbProgressThread() {
  ClimbProgress();
  --gProgressClimbing;
}
void FadeOutInstallingCaptionThread() { FadeOutInstallingCaption(); }
void FadeOutProgressBarThread() { FadeOutProgressBar(); }
void ShowFinishButtonThread() { ShowFinishButton(); }

void StartAnimationThread(rt::ThreadEntry entry) {
  if (rt::StartThread(entry)) return;
  // A close during the box or the fade ends the program through its own
  // handler: with the failure's code too.
  SetCloseExitCode(kNoThreadExitCode);
  rt::ShowMessageBox(kNoThread + rt::SystemErrorText(GetLastError()), 0);
  ClosingFade();
  rt::ExitProgram(kNoThreadExitCode);
}

void StartSlideIns() {
  StartMarked(gSlidingIn[0], SlideInPathPanelThread);
  StartMarked(gSlidingIn[1], SlideInRulesPanelThread);
  StartMarked(gSlidingIn[2], SlideInDesktopOptionThread);
  StartMarked(gSlidingIn[3], SlideInStartMenuOptionThread);
}

void StartSlideOuts() {
  StartAnimationThread(SlideOutPathPanelThread);
  StartAnimationThread(SlideOutRulesPanelThread);
  StartAnimationThread(SlideOutDesktopOptionThread);
  StartAnimationThread(SlideOutStartMenuOptionThread);
}

bool ProgressClimbRunning() { return gProgressClimbing > 0; }

void StartProgressClimb() { StartMarked(gProgressClimbing, ClimbProgressThread); }
