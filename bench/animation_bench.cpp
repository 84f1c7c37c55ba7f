// Animation fidelity: each animation run by the real routine, on the real
// runtime with the window up and its thread pumping, timed against the sum
// of the sleeps it asks for.
#include "benches.h"

#include <initializer_list>
#include <vector>

#include "bench_util.h"
#include "runtime/events.h"
#include "runtime/kinds.h"
#include "runtime/program.h"
#include "runtime/properties.h"
#include "runtime/threads.h"
#include "wizard/animations.h"
#include "wizard/closing.h"
#include "wizard/main_button.h"
#include "wizard/opening.h"
#include "wizard/program_start.h"

namespace bench {
namespace {

// The sleeps each animation asks for, in milliseconds.
constexpr double kOpeningFadeSleeps = 255 * 2;
constexpr double kCaptionClimbSleeps = 99 * 5;
constexpr double kPathPanelSlideInSleeps = 158 * 2;
constexpr double kSloganSwapSleeps = 510 * 2;
constexpr double kProgressClimbSleeps = 90 * 5;
constexpr double kFinishFadeInSleeps = 255 * 2;
constexpr double kClosingFadeSleeps = 255 * 2;

struct Timed {
  void (*routine)();
  double startMs = 0, endMs = 0;
};

DWORD WINAPI RunTimed(void* param) {
  auto* timed = static_cast<Timed*>(param);
  timed->startMs = NowMs();
  timed->routine();
  timed->endMs = NowMs();
  return 0;
}

// Runs the routines side by side, each on a thread of its own as the wizard
// starts them, while this (the window's) thread dispatches its messages as
// the message loop would; returns each one's length.
std::vector<double> RunAlongside(std::initializer_list<void (*)()> routines) {
  std::vector<Timed> timed;
  for (auto routine : routines) timed.push_back(Timed{routine});
  std::vector<HANDLE> running;
  for (Timed& t : timed) running.push_back(CreateThread(nullptr, 0, RunTimed, &t, 0, nullptr));
  std::vector<HANDLE> all = running;
  while (!running.empty()) {
    const DWORD r = rt::WaitForMessages(DWORD(running.size()), running.data());
    if (r < WAIT_OBJECT_0 + running.size()) running.erase(running.begin() + (r - WAIT_OBJECT_0));
    else rt::ProcessPendingEvents();
  }
  for (HANDLE h : all) CloseHandle(h);
  std::vector<double> ms;
  for (const Timed& t : timed) ms.push_back(t.endMs - t.startMs);
  return ms;
}

// Real length of n sleeps of ms each, per millisecond asked.
double SleepCost(int ms, int n) {
  const double start = NowMs();
  for (int i = 0; i < n; ++i) Sleep(DWORD(ms));
  return (NowMs() - start) / (double(ms) * n);
}

void ReportAnimation(const char* name, double ms, double sleeps) {
  Report(std::string("anim.") + name + ".ms", ms);
  Report(std::string("anim.") + name + ".ratio", ms / sleeps);
}

}  // namespace

void RunAnimationBench() {
  InitWizardRuntime();
  rt::testing::RebuildWindow();
  ReportTimerResolution("runtime");
  ShowBuiltWindow();
  // The slogan swap arms the start timer at its end: here that must not
  // go on into the progress climb and the install.
  rt::testing::OverrideBinding(Unit::时钟1, rt::event::kTick, rt::Handler{});
  // The sleeps' own cost, before and after the animations: the load on a
  // shared machine drifts.
  const double sleep2Before = SleepCost(2, 250), sleep5Before = SleepCost(5, 100);

  WriteLog log;
  // The opening and the caption climb run inline in their handlers: timed
  // from their first step's write to the write that follows their loop.
  std::vector<double> openings;
  for (int i = 0; i < kFadeRuns; ++i) {
    if (i > 0) {  // back to the window as it is built
      Write(Unit::窗口EX1, WindowEx::kLayeredMode, 1);
      Write(Unit::窗口EX1, WindowEx::kContentAlpha, 0);
      PumpFor(30);
    }
    log.Start();
    OnWindowCreated();
    openings.push_back(log.First(Unit::窗口EX1, WindowEx::kLayeredMode) -
                       log.First(Unit::窗口EX1, WindowEx::kContentAlpha));
  }
  ReportAnimation("opening_fade", Median(openings), kOpeningFadeSleeps);
  log.Start();
  OnMainButtonClick();
  ReportAnimation("caption_climb",
                  log.First(Unit::按钮EX1, ButtonEx::kCaption) - log.FirstOf(Unit::标签EX1, prop::kTop, 149),
                  kCaptionClimbSleeps);
  // The press above started the slide-ins; run them again, timed, from
  // their places off the window, all four at once as the press does.
  PumpUntil(
      [] {
        return ReadInt(Unit::分组框EX1, prop::kLeft) == 3 && ReadInt(Unit::分组框EX2, prop::kLeft) == 17 &&
               ReadInt(Unit::选择框EX2, prop::kLeft) == 17 && ReadInt(Unit::选择框EX3, prop::kLeft) == 17;
      },
      10000);
  // Each slide reads its end place once more after its last sleep.
  PumpFor(50);
  Write(Unit::分组框EX1, prop::kLeft, -629);
  for (Unit u : {Unit::分组框EX2, Unit::选择框EX2, Unit::选择框EX3}) Write(u, prop::kLeft, -223);
  const std::vector<double> slideIns =
      RunAlongside({SlideInPathPanel, SlideInRulesPanel, SlideInDesktopOption, SlideInStartMenuOption});
  ReportAnimation("path_panel_slide_in", slideIns[0], kPathPanelSlideInSleeps);

  const std::vector<double> install = RunAlongside({FadeInInstallingCaption, SwapWelcomeForSlogan});
  ReportAnimation("slogan_swap", install[1], kSloganSwapSleeps);
  Write(Unit::时钟1, Timer::kPeriod, 0);
  ReportAnimation("progress_climb", RunAlongside({ClimbProgress})[0], kProgressClimbSleeps);
  const std::vector<double> finish = RunAlongside({FadeOutInstallingCaption, FadeOutProgressBar, ShowFinishButton});
  ReportAnimation("finish_fade_in", finish[2], kFinishFadeInSleeps);

  // Timed from its first step, as the opening fade: the switch back to
  // layered mode before it is no step of the loop (Wine makes a new X
  // window for it), and is reported on its own.
  std::vector<double> closings, switches;
  for (int i = 0; i < kFadeRuns; ++i) {
    if (i > 0) {  // back to the finish page, opaque
      Write(Unit::窗口EX1, WindowEx::kLayeredMode, 0);
      Write(Unit::窗口EX1, WindowEx::kContentAlpha, 255);
      Write(Unit::按钮EX3, ButtonEx::kAlpha, 255);
      PumpFor(30);
    }
    log.Start();  // its steps write the content alpha, as the opening's did
    const double start = NowMs();
    ClosingFade();
    const double end = NowMs(), firstStep = log.First(Unit::窗口EX1, WindowEx::kContentAlpha);
    switches.push_back(firstStep - start);
    closings.push_back(end - firstStep);
  }
  Report("anim.closing_fade.layered_switch_ms", Median(switches));
  ReportAnimation("closing_fade", Median(closings), kClosingFadeSleeps);
  // Every thread that writes has ended by now.
  log.Stop();
  rt::testing::ClearBindingOverrides();
  Report("anim.sleep2.ratio", (sleep2Before + SleepCost(2, 250)) / 2);
  Report("anim.sleep5.ratio", (sleep5Before + SleepCost(5, 100)) / 2);
}

}  // namespace bench
