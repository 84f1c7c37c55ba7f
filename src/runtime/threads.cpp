// Pumping, sleeping and detached threads.
#include "runtime/threads.h"

#include <windows.h>

#include <atomic>

#include "runtime/store.h"
#include "runtime/window.h"

namespace rt {
namespace {

std::atomic<bool> gFailStarts{false};

DWORD WINAPI RunEntry(void* entry) {
  reinterpret_cast<ThreadEntry>(entry)();
  return 0;
}

}  // namespace

void ProcessPendingEvents() {
  // A worker owns no window and has nothing to dispatch.
  if (!OnWindowThread()) return;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // The quit message stays for the message loop.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

DWORD WaitForMessages(DWORD count, const HANDLE* handles) {
  SetWindowThreadWaits(true);
  const DWORD result = MsgWaitForMultipleObjectsEx(count, handles, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  SetWindowThreadWaits(false);
  return result;
}

void SleepMs(int ms) { Sleep(ms > 0 ? static_cast<DWORD>(ms) : 0); }

bool StartThread(ThreadEntry entry) {
  if (gFailStarts) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
  HANDLE thread = CreateThread(nullptr, 0, RunEntry, reinterpret_cast<void*>(entry), 0, nullptr);
  if (!thread) return false;
  CloseHandle(thread);
  return true;
}

namespace testing {
void FailThreadStarts(bool fail) { gFailStarts = fail; }
}  // namespace testing

}  // namespace rt
