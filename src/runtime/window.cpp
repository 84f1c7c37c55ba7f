// The runtime's hidden window, the current program window and its timers.
#include "runtime/window.h"

#include "runtime/program.h"
#include "runtime/properties.h"
#include "runtime/store.h"
#include "runtime/timer_ids.h"

namespace rt {
namespace {

constexpr wchar_t kRuntimeClass[] = L"QuillmereRuntime";

DWORD gWindowThread = 0;
HWND gRuntime = nullptr;
std::unique_ptr<WindowHost> gHost;

LRESULT CALLBACK RuntimeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_APP_WRITE_PROPERTY: CarryOutWriteRequest(wParam); return 0;
    case WM_APP_EXIT: ExitProgram(int(wParam));
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

bool RegisterRuntimeClass() {
  static const bool registered = [] {
    WNDCLASSEXW runtime = {};
    runtime.cbSize = sizeof(runtime);
    runtime.lpfnWndProc = RuntimeProc;
    runtime.hInstance = GetModuleHandleW(nullptr);
    runtime.lpszClassName = kRuntimeClass;
    return RegisterClassExW(&runtime) != 0;
  }();
  return registered;
}

}  // namespace

bool OnWindowThread() { return GetCurrentThreadId() == gWindowThread; }
HWND WizardHwnd() { return gHost ? gHost->hwnd() : nullptr; }
HWND RuntimeHwnd() { return gRuntime; }
WindowHost* Host() { return gHost.get(); }

bool CreateRuntimeWindow() {
  gWindowThread = GetCurrentThreadId();
  if (!RegisterRuntimeClass()) return false;
  gRuntime = CreateWindowExW(0, kRuntimeClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  return gRuntime != nullptr;
}

void DestroyRuntimeWindow() {
  if (gRuntime) DestroyWindow(gRuntime);
  gRuntime = nullptr;
}

bool BuildWindow(const WindowDef& def, HostFactory makeHost) {
  if (gHost) {
    gHost.reset();
    // The old window's quit request must not end the new window's loop.
    MSG msg;
    PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  }
  ResetStore(def);
  gHost = makeHost(def);
  if (!gHost || !gHost->hwnd()) return false;
  for (const UnitDef& u : def.units) {
    if (u.kind != Kind::Timer) continue;
    std::lock_guard<rt::Lock> hold(StoreLock());
    const int32_t period = Record(u.id).props[Timer::kPeriod].Int();
    if (period > 0) SetTimer(gHost->hwnd(), UnitTimerId(u.id), UINT(period), nullptr);
  }
  return true;
}

bool TimerOfId(UINT_PTR id, Unit* timer) {
  std::lock_guard<rt::Lock> hold(StoreLock());
  if (id < 1 || id > Records().size()) return false;
  *timer = UnitOfTimer(id);
  return Record(*timer).kind == Kind::Timer;
}

void ApplyTimerPeriod(Unit timer, int32_t period) {
  const HWND hwnd = WizardHwnd();
  if (!hwnd) return;
  KillTimer(hwnd, UnitTimerId(timer));
  if (period > 0) SetTimer(hwnd, UnitTimerId(timer), UINT(period), nullptr);
}

}  // namespace rt
