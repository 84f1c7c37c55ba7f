#include "runtime/timer_resolution.h"

#include <windows.h>

#include "runtime/testing.h"

namespace rt {
namespace {

constexpr UINT kPeriodMs = 1;

testing::TimerPeriodCall gBegin = nullptr;
testing::TimerPeriodCall gEnd = nullptr;
bool gResolved = false;
bool gRequested = false;

// winmm.dll is not one of the system's known DLLs: taken by name it could be
// found beside the exe first, so it is loaded from the system folder only.
HMODULE LoadSystemWinmm() {
  if (HMODULE m = LoadLibraryExW(L"winmm.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) return m;
  // Windows 7 without KB2533623 knows no search flags: the full path then.
  wchar_t path[MAX_PATH];
  const UINT n = GetSystemDirectoryW(path, MAX_PATH - 11);
  if (n == 0 || n >= MAX_PATH - 11) return nullptr;
  lstrcatW(path, L"\\winmm.dll");
  return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

void ResolveCalls() {
  if (gResolved) return;
  gResolved = true;
  HMODULE winmm = LoadSystemWinmm();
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
