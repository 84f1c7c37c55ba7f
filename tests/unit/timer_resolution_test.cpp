// The 1 ms timer resolution request: made at start-up, given back on the way
// out. Under Wine sleeps are fine-grained anyway, so fakes stand in for
// timeBeginPeriod and timeEndPeriod.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>

#include "runtime/program.h"
#include "runtime/timer_resolution.h"
#include "wizard/program_start.h"

namespace {

std::string gCalls;

unsigned __stdcall FakeBegin(unsigned ms) {
  gCalls += "begin " + std::to_string(ms) + ";";
  return 0;
}
unsigned __stdcall FakeEnd(unsigned ms) {
  gCalls += "end " + std::to_string(ms) + ";";
  return 0;
}
unsigned __stdcall RefusedBegin(unsigned) { return 97; }  // TIMERR_NOCANDO
// In a child that ends at once: tell the parent through stderr.
unsigned __stdcall PrintingEnd(unsigned ms) {
  std::fprintf(stderr, "released %u after %s\n", ms, gCalls.c_str());
  std::fflush(stderr);
  return 0;
}

TEST(TimerResolutionTest, TheRequestIsMadeOnceAndGivenBackOnce) {
  gCalls.clear();
  rt::testing::SetTimerPeriodCalls(FakeBegin, FakeEnd);
  rt::ReleaseFineTimers();
  rt::RequestFineTimers();
  rt::RequestFineTimers();
  rt::ReleaseFineTimers();
  rt::ReleaseFineTimers();
  EXPECT_EQ(gCalls, "begin 1;end 1;");

  // A refused request is not given back.
  gCalls.clear();
  rt::testing::SetTimerPeriodCalls(RefusedBegin, FakeEnd);
  rt::RequestFineTimers();
  rt::ReleaseFineTimers();
  EXPECT_EQ(gCalls, "");
}

TEST(TimerResolutionDeathTest, StartUpAsksAndExitProgramGivesItBack) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        gCalls.clear();
        rt::testing::SetTimerPeriodCalls(FakeBegin, PrintingEnd);
        InitWizardRuntime();  // the runtime's start-up
        rt::testing::RebuildWindow();
        rt::ExitProgram(3);
      },
      ::testing::ExitedWithCode(3), "released 1 after begin 1;");
}

}  // namespace
