#include "runtime/program.h"

#include <windows.h>
#include <gdiplus.h>
#include <ole2.h>

#include <atomic>

#include "runtime/commands.h"
#include "runtime/events.h"
#include "runtime/threads.h"
#include "runtime/timer_resolution.h"

namespace rt {
namespace {

std::atomic<bool> gEnding{false};
void (*gEndRoutine)() = nullptr;
ULONG_PTR gGdiplusToken = 0;
const WindowDef* gDefinition = nullptr;
HostFactory gMakeHost = nullptr;

void SetCurrentDirectoryToProgramFolder() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return;
  // By characters: a double-byte character's trail byte can be 0x5C.
  const int separator = FindTextReverse(std::string(path, n), "\\");
  if (separator < 1) return;
  path[separator - 1] = '\0';
  SetCurrentDirectoryA(path);
}

// The clean-up both normal ends share; the end routine only on a normal end.
[[noreturn]] void EndProcess(int code, bool callEndRoutine) {
  if (callEndRoutine && gEndRoutine) gEndRoutine();
  DestroyRuntimeWindow();
  OleUninitialize();
  ReleaseFineTimers();
  ExitProcess(static_cast<UINT>(code));
}

// The window and its units, built with events suppressed.
void BuildStartWindow() {
  RaiseSuppression();
  if (!BuildWindow(*gDefinition, gMakeHost)) FailService("start window");
  LowerSuppression();
}

}  // namespace

void InitRuntime(const WindowDef& def, HostFactory makeHost) {
  gDefinition = &def;
  gMakeHost = makeHost;
  UseBindings(def.bindings);
  if (FAILED(OleInitialize(nullptr))) FailService("COM");
  Gdiplus::GdiplusStartupInput input;
  if (Gdiplus::GdiplusStartup(&gGdiplusToken, &input, nullptr) != Gdiplus::Ok) FailService("GDI+");
  SetCurrentDirectoryToProgramFolder();
  RequestFineTimers();
  if (!CreateRuntimeWindow()) FailService("runtime window");
}

void RegisterEndRoutine(void (*routine)()) { gEndRoutine = routine; }

void LoadStartWindow(Window) {
  BuildStartWindow();
  RaiseEvent(kWindowUnit, event::kCreated);
  if (IsWindow(WizardHwnd())) {
    RaiseEvent(kWindowUnit, event::kAfterCreated);
    if (IsWindow(WizardHwnd())) RaiseEvent(kWindowUnit, event::kBeforeShown);
  }
  if (IsWindow(WizardHwnd())) Host()->ApplyVisible(true);
}

void RunMessageLoop() {
  if (!IsWindow(WizardHwnd())) return;
  MSG msg;
  for (;;) {
    ProcessPendingEvents();  // leaves a quit message waiting
    if (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) return;
    WaitForMessages(0, nullptr);
  }
}

namespace testing {
void RebuildWindow() { BuildStartWindow(); }
}  // namespace testing

bool ProgramEnding() { return gEnding.load(std::memory_order_acquire); }

void ExitProgram(int code) {
  if (!OnWindowThread()) {
    PostMessageW(RuntimeHwnd(), WM_APP_EXIT, static_cast<WPARAM>(code), 0);
    for (;;) Sleep(INFINITE);
  }
  // From here on no event reaches a handler and worker writes are dropped.
  gEnding = true;
  RaiseSuppression();
  EndProcess(code, true);
}

void FailService(const char* what) {
  gEnding = true;
  RaiseSuppression();
  char text[160];
  wsprintfA(text, "Quillmere: %s failed (error %lu).", what, GetLastError());
  MessageBoxA(nullptr, text, "Quillmere", MB_OK | MB_ICONERROR | MB_TASKMODAL);
  EndProcess(-1, false);
}

}  // namespace rt
