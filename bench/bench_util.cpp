#include "bench_util.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "kit/scene.h"
#include "runtime/kinds.h"
#include "runtime/properties.h"
#include "runtime/threads.h"

namespace bench {

double NowMs() {
  static const double kTicksPerMs = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return double(f.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return double(t.QuadPart) / kTicksPerMs;
}

double Mean(const std::vector<double>& values) {
  if (values.empty()) return -1;
  return std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

double Median(std::vector<double> values) { return Percentile(std::move(values), 0.5); }

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const size_t rank = size_t(std::ceil(p * double(values.size())));
  return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

void Report(const std::string& key, double value) {
  std::printf("bench %s %.6g\n", key.c_str(), value);
  std::fflush(stdout);
}

bool PumpUntil(const std::function<bool()>& done, double timeoutMs) {
  const double end = NowMs() + timeoutMs;
  for (;;) {
    rt::ProcessPendingEvents();
    if (done()) return true;
    const double left = end - NowMs();
    if (left <= 0) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(std::min(left, 5.0)) + 1, QS_ALLINPUT);
  }
}

void PumpFor(double ms) {
  PumpUntil([] { return false; }, ms);
}

namespace {

struct WindowSearch {
  DWORD processId;
  const std::function<bool(HWND)>& test;
  HWND found;
};

BOOL CALLBACK TestWindow(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<WindowSearch*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  if (owner != search->processId || !search->test(hwnd)) return TRUE;
  search->found = hwnd;
  return FALSE;
}

}  // namespace

HWND FindWindowOf(DWORD processId, const std::function<bool(HWND)>& test) {
  WindowSearch search{processId, test, nullptr};
  EnumWindows(TestWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND ShownWindowOf(DWORD processId) {
  return FindWindowOf(processId, [](HWND hwnd) { return IsWindowVisible(hwnd) != FALSE; });
}

void ReportTimerResolution(const std::string& part) {
  using Query = LONG(NTAPI*)(ULONG * coarsest, ULONG * finest, ULONG * current);
  const auto query = reinterpret_cast<Query>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryTimerResolution")));
  ULONG coarsest = 0, finest = 0, current = 0;
  if (!query || query(&coarsest, &finest, &current) != 0) return;
  Report("timer." + part + ".current_ms", current / 1e4);  // 100 ns units
}

void ShowBuiltWindow() {
  Write(Unit::Window, prop::kVisible, 0);
  Write(Unit::Window, prop::kVisible, 1);
}

void PostClick(HWND hwnd, POINT p) {
  const LPARAM at = MAKELPARAM(p.x, p.y);
  PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(hwnd, WM_LBUTTONUP, 0, at);
}

POINT LiveCentre(Unit unit) {
  const kit::Scene scene = kit::TakeScene(ReadInt(Unit::Window, prop::kWidth), ReadInt(Unit::Window, prop::kHeight));
  kit::Placed placed{};
  if (!kit::FindPlaced(scene, unit, &placed)) return POINT{-1, -1};
  return POINT{(placed.visible.left + placed.visible.right) / 2, (placed.visible.top + placed.visible.bottom) / 2};
}

int32_t ReadInt(Unit unit, int index) { return rt::ReadUnitProperty(rt::Window::Wizard, unit, index).Int(); }

std::string ReadText(Unit unit, int index) { return rt::ReadUnitProperty(rt::Window::Wizard, unit, index).Text(); }

void Write(Unit unit, int index, const rt::Value& value) {
  rt::WriteUnitProperty(rt::Window::Wizard, unit, index, value);
}

void WriteLog::Start() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    entries_.clear();
    entries_.reserve(8192);
  }
  rt::testing::SetWriteObserver([this](Unit unit, int index, const rt::Value& v) {
    const double ms = NowMs();
    std::lock_guard<std::mutex> hold(lock_);
    entries_.push_back(Entry{ms, unit, index, v.Int(), v.type() == rt::Value::Type::Int});
  });
}

void WriteLog::Stop() { rt::testing::SetWriteObserver(nullptr); }

double WriteLog::First(Unit unit, int index) const {
  std::lock_guard<std::mutex> hold(lock_);
  for (const Entry& e : entries_)
    if (e.unit == unit && e.index == index) return e.ms;
  return -1;
}

double WriteLog::FirstOf(Unit unit, int index, int32_t value) const {
  std::lock_guard<std::mutex> hold(lock_);
  for (const Entry& e : entries_)
    if (e.unit == unit && e.index == index && e.isInt && e.value == value) return e.ms;
  return -1;
}

}  // namespace bench
