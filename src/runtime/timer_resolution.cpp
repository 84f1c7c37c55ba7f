#include "runtime/timer_resolution.h"

#include <windows.h>

#include "runtime/system_libraries.h"

namespace rt {
namespace {

constexpr UINT kPeriodMs = 1;

testing::TimerPeriodCall gBegin = nullptr;
testing::TimerPeriodCall gEnd = nullptr;
bool gResolved = false;
bool gRequested = false;

void ResolveCalls() {
  if (gResolved) return;
  gResolved = true;
  // Not a known DLL: taken by name it could come from beside the exe.
  HMODULE winmm = LoadSystemLibrary("winmm.dll");
  if (!winmm) return;
  gBegin = reinterpret_cast<testing::TimerPeriodCall>(reinterpret_cast<void*>(GetProcAddress(winmm, "timeBeginPeriod")));
  gEnd = reinterpret_cast<testing::TimerPeriodCall>(reinterpret_cast<void*>(GetProcAddress(winmm, "timeEndPeriod")));
  if (!gBegin || !gEnd) gBegin = gEnd = nullptr;
}

}  // namespace

void RequestFineTimers() {
  ResolveCalls();
  if (gRequested || !gBegin) return;
  // Without it the animations only run slower: nothing to tell the user.
  gRequested = gBegin(kPeriodMs) == 0;  // TIMERR_NOERROR
}

void ReleaseFineTimers() {
  if (!gRequested) return;
  gRequested = false;
  gEnd(kPeriodMs);
}

namespace testing {
void SetTimerPeriodCalls(TimerPeriodCall begin, TimerPeriodCall end) {
  gBegin = begin;
  gEnd = end;
  gResolved = true;
  gRequested = false;
}
}  // namespace testing

}  // namespace rt
