// Animation fidelity: each animation run by the real routine, on the real
// runtime with the window up and its thread pumping, timed against the sum
// of the sleeps it asks for; those on the window's thread also against the
// bare loop of their steps, run in turn with them.
#include "benches.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "bare_window.h"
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

// The sleeps each animation on threads of its own asks for, in
// milliseconds.
constexpr double kSloganSwapSleeps = 510 * 2;
constexpr double kProgressClimbSleeps = 90 * 5;
constexpr double kFinishFadeInSleeps = 255 * 2;

// One round of a layered fade reads up to a fifth apart from the next
// against its bare loop: each present (5 to 9 ms under Xvfb) lengthens the
// fade and so brings it more ticks to present at. The fades run this many
// times the rounds of the others.
constexpr int kFadeRoundsFactor = 3;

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

void ReportAnimation(const std::string& name, double ms, double sleeps) {
  Report("anim." + name + ".ms", ms);
  Report("anim." + name + ".ratio", ms / sleeps);
}

// An animation on the window's thread, as the bare loop repeats its steps.
struct WindowThreadAnimation {
  const char* name;
  int steps, sleepMs;
  bool layered;  // the window's mode while it runs
  bool fadingOut;
};

// Ours and the bare loop of its steps in turn, rounds times each, the bare
// one first in every other round, so both see the same load. The figures
// are the two means: their ratio reads steadier from pass to pass than the
// median of the rounds' ratios. ours puts the window back, runs the
// animation and returns its length.
void TimeInTurns(const WindowThreadAnimation& a, BareWindow& bare, int rounds, const std::function<double()>& ours) {
  bare.SetLayered(a.layered);
  std::vector<double> oursMs, bareMs;
  for (int round = 0; round < rounds; ++round) {
    for (int k = 0; k < 2; ++k) {
      if ((round + k) % 2 == 0) {
        oursMs.push_back(ours());
      } else {
        PumpFor(30);
        bareMs.push_back(bare.RunLoop(a.steps, a.sleepMs, a.fadingOut));
      }
    }
  }
  ReportAnimation(a.name, Mean(oursMs), double(a.steps) * a.sleepMs);
  Report(std::string("bare.loop.") + a.name + ".ms", Mean(bareMs));
}

// An animation on threads of its own, rounds times from the same start;
// its figure is the median length against its sleeps.
void TimeRuns(const char* name, double sleeps, int rounds, const std::function<double()>& once) {
  std::vector<double> ms;
  for (int i = 0; i < rounds; ++i) ms.push_back(once());
  ReportAnimation(name, Median(ms), sleeps);
}

bool SlideInsDone() {
  return ReadInt(Unit::分组框EX1, prop::kLeft) == 3 && ReadInt(Unit::分组框EX2, prop::kLeft) == 17 &&
         ReadInt(Unit::选择框EX2, prop::kLeft) == 17 && ReadInt(Unit::选择框EX3, prop::kLeft) == 17;
}

// The second page's panels at their places off the window, where the
// press of "下一步" finds them.
void PanelsOff() {
  Write(Unit::分组框EX1, prop::kLeft, -629);
  for (Unit u : {Unit::分组框EX2, Unit::选择框EX2, Unit::选择框EX3}) Write(u, prop::kLeft, -223);
}

}  // namespace

void RunAnimationBench(int rounds) {
  InitWizardRuntime();
  rt::testing::RebuildWindow();
  ReportTimerResolution("runtime");
  ShowBuiltWindow();
  BareWindow bare(ShownWindowOf(GetCurrentProcessId()));
  // What the rounds put back: the captions as built.
  const std::string mainCaption = ReadText(Unit::按钮EX1, ButtonEx::kCaption);
  const std::string welcome = ReadText(Unit::标签EX1, LabelEx::kCaption);
  // The slogan swap arms the start timer at its end: here that must not
  // go on into the progress climb and the install.
  rt::testing::OverrideBinding(Unit::时钟1, rt::event::kTick, rt::Handler{});
  // The sleeps' own cost, before and after the animations: the load on a
  // shared machine drifts.
  const double sleep2Before = SleepCost(2, 250), sleep5Before = SleepCost(5, 100);

  WriteLog log;
  // The opening and the caption climb run inline in their handlers: timed
  // from their first step's write to the write that follows their loop.
  TimeInTurns({"opening_fade", 255, 2, true, false}, bare, kFadeRoundsFactor * rounds, [&] {
    // back to the window as it is built
    Write(Unit::窗口EX1, WindowEx::kLayeredMode, 1);
    Write(Unit::窗口EX1, WindowEx::kContentAlpha, 0);
    PumpFor(30);
    log.Start();
    OnWindowCreated();
    return log.First(Unit::窗口EX1, WindowEx::kLayeredMode) - log.First(Unit::窗口EX1, WindowEx::kContentAlpha);
  });
  const int32_t captionTop = ReadInt(Unit::标签EX1, prop::kTop);  // where the opening put it
  TimeInTurns({"caption_climb", 99, 5, false, false}, bare, rounds, [&] {
    Write(Unit::按钮EX1, ButtonEx::kCaption, mainCaption);
    Write(Unit::标签EX1, prop::kTop, captionTop);
    PanelsOff();
    PumpFor(30);
    log.Start();
    OnMainButtonClick();
    const double ms =
        log.First(Unit::按钮EX1, ButtonEx::kCaption) - log.FirstOf(Unit::标签EX1, prop::kTop, captionTop - 1);
    // The press started the slide-ins: they end before the next sample.
    // Each reads its end place once more after its last sleep.
    PumpUntil(SlideInsDone, 10000);
    PumpFor(50);
    return ms;
  });
  // All four at once, as the press starts them.
  TimeInTurns({"path_panel_slide_in", 158, 2, false, false}, bare, rounds, [] {
    PanelsOff();
    PumpFor(30);
    return RunAlongside({SlideInPathPanel, SlideInRulesPanel, SlideInDesktopOption, SlideInStartMenuOption})[0];
  });

  TimeRuns("slogan_swap", kSloganSwapSleeps, rounds, [&] {
    Write(Unit::标签EX1, LabelEx::kCaption, welcome);
    Write(Unit::标签EX1, LabelEx::kAlpha, 255);
    Write(Unit::标签EX4, LabelEx::kAlpha, 0);
    PumpFor(30);
    const double ms = RunAlongside({FadeInInstallingCaption, SwapWelcomeForSlogan})[1];
    Write(Unit::时钟1, Timer::kPeriod, 0);
    return ms;
  });
  TimeRuns("progress_climb", kProgressClimbSleeps, rounds, [] {
    Write(Unit::进度条EX1, ProgressbarEx::kPosition, 0);
    PumpFor(30);
    return RunAlongside({ClimbProgress})[0];
  });
  TimeRuns("finish_fade_in", kFinishFadeInSleeps, rounds, [] {
    Write(Unit::标签EX4, LabelEx::kAlpha, 255);
    Write(Unit::进度条EX1, ProgressbarEx::kAlpha, 255);
    Write(Unit::按钮EX3, ButtonEx::kVisible, 0);
    Write(Unit::按钮EX3, ButtonEx::kAlpha, 0);
    PumpFor(30);
    return RunAlongside({FadeOutInstallingCaption, FadeOutProgressBar, ShowFinishButton})[2];
  });

  // Timed from its first step, as the opening fade: the switch back to
  // layered mode before it is no step of the loop (Wine makes a new X
  // window for it), and is reported on its own.
  std::vector<double> switches;
  TimeInTurns({"closing_fade", 255, 2, true, true}, bare, kFadeRoundsFactor * rounds, [&] {
    // back to the finish page, opaque
    Write(Unit::窗口EX1, WindowEx::kLayeredMode, 0);
    Write(Unit::窗口EX1, WindowEx::kContentAlpha, 255);
    Write(Unit::按钮EX3, ButtonEx::kAlpha, 255);
    PumpFor(30);
    log.Start();  // its steps write the content alpha, as the opening's did
    const double start = NowMs();
    ClosingFade();
    const double end = NowMs(), firstStep = log.First(Unit::窗口EX1, WindowEx::kContentAlpha);
    switches.push_back(firstStep - start);
    return end - firstStep;
  });
  Report("anim.closing_fade.layered_switch_ms", Median(switches));
  // Every thread that writes has ended by now.
  log.Stop();
  rt::testing::ClearBindingOverrides();
  Report("anim.sleep2.ratio", (sleep2Before + SleepCost(2, 250)) / 2);
  Report("anim.sleep5.ratio", (sleep5Before + SleepCost(5, 100)) / 2);
}

}  // namespace bench
