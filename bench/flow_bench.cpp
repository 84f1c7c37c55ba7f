// The whole flow: the wizard started as the program starts it, clicked
// through its first page, then timed from the press of "安装" to the finish
// button fully shown. The handlers, timers and threads are the real ones.
#include "benches.h"

#include <windows.h>

#include <cstdint>

#include "bench_util.h"
#include "runtime/kinds.h"
#include "runtime/program.h"
#include "runtime/properties.h"
#include "wizard/program_start.h"

namespace bench {
namespace {

constexpr double kPhaseTimeoutMs = 30000;
// The sleeps and periods from the press to the finish button shown: the
// pause, the slogan swap, the start timer, the install timer, the wait
// after the install, the finish button's fade-in.
constexpr double kFlowFloorMs = 500 + 1020 + 10 + 100 + 1000 + 510;

bool Click(HWND hwnd, Unit unit, const std::function<bool()>& done) {
  PostClick(hwnd, LiveCentre(unit));
  return PumpUntil(done, kPhaseTimeoutMs);
}

// Milliseconds since this process was created.
double ProcessAgeMs() {
  FILETIME created, exited, kernel, user, now;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  GetSystemTimeAsFileTime(&now);
  const auto ticks = [](const FILETIME& t) { return (uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  return double(ticks(now) - ticks(created)) / 10000.0;
}

}  // namespace

void RunFlowBench() {
  const double processStart = NowMs() - ProcessAgeMs();
  WriteLog log;
  log.Start();
  InitWizardRuntime();
  rt::LoadStartWindow(rt::Window::Wizard);
  // From the process start to the opening handler, where the window is to
  // be shown: the start-up without the opening fade.
  Report("flow.start_to_opening_ms", log.First(Unit::按钮EX1, ButtonEx::kDisabled) - processStart);
  const HWND hwnd = ShownWindowOf(GetCurrentProcessId());
  const bool secondPage = Click(hwnd, Unit::按钮EX1, [] {
    return ReadText(Unit::按钮EX1, ButtonEx::kCaption) == "安装" && ReadInt(Unit::分组框EX1, prop::kLeft) == 3 &&
           ReadInt(Unit::选择框EX3, prop::kLeft) == 17;
  });
  const bool agreed = secondPage && Click(hwnd, Unit::选择框EX1, [] {
    return ReadInt(Unit::选择框EX1, ChoiceboxEx::kTicked) != 0;
  });
  if (!agreed) {
    log.Stop();
    Report("flow.failed", 1);
    return;
  }
  const double press = NowMs();
  const bool shown = Click(hwnd, Unit::按钮EX1, [&] { return log.FirstOf(Unit::按钮EX3, ButtonEx::kAlpha, 255) >= 0; });
  // The log may stop once no thread writes: the two fade-outs beside the
  // finish button's fade-in end with it, give or take a step.
  PumpUntil(
      [] {
        return ReadInt(Unit::标签EX4, LabelEx::kAlpha) <= 0 && ReadInt(Unit::进度条EX1, ProgressbarEx::kAlpha) <= 0;
      },
      kPhaseTimeoutMs);
  PumpFor(20);
  log.Stop();
  if (!shown) {
    Report("flow.failed", 1);
    return;
  }
  const double end = log.FirstOf(Unit::按钮EX3, ButtonEx::kAlpha, 255);
  Report("flow.ms", end - press);
  Report("flow.floor_without_writes_ms", kFlowFloorMs);
  // Where the time went, each phase against what it asks for.
  const double dotsArmed = log.FirstOf(Unit::时钟2, Timer::kPeriod, 400);
  const double startArmed = log.FirstOf(Unit::时钟1, Timer::kPeriod, 10);
  const double startTick = log.FirstOf(Unit::时钟1, Timer::kPeriod, 0);
  const double installArmed = log.FirstOf(Unit::时钟3, Timer::kPeriod, 100);
  const double installTick = log.FirstOf(Unit::时钟3, Timer::kPeriod, 0);
  const double complete = log.FirstOf(Unit::进度条EX1, ProgressbarEx::kPosition, 100);
  const double finishShown = log.FirstOf(Unit::按钮EX3, ButtonEx::kVisible, 1);
  Report("flow.phase.pause_ms", dotsArmed - press);
  Report("flow.phase.slogan_swap_ms", startArmed - dotsArmed);
  Report("flow.phase.start_timer_ms", startTick - startArmed);
  Report("flow.phase.install_timer_ms", installTick - installArmed);
  Report("flow.phase.install_and_wait_ms", complete - installTick);
  Report("flow.phase.finish_start_ms", finishShown - complete);
  Report("flow.phase.finish_fade_in_ms", end - finishShown);
}

}  // namespace bench
