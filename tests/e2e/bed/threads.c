// Can this machine's 32-bit Wine run the wizard's kind of threads? Workers
// post to a window and wait until its thread has answered, several at once,
// and end one after another while the others still wait. Prints "all N
// threads ended" and exits 0 when they could.
//
// qemu-i386 (user mode) keeps one descriptor table for all threads: a
// thread that reloads %fs or %gs picks up the TEB and TLS of the thread set
// up last, and Wine under it crashes as soon as such threads end.
#include <windows.h>
#include <stdio.h>

enum { kThreads = 4, kStepsPerThread = 20, kAllEnded = WM_APP + 1 };

struct Request {
  HANDLE done;
};

static HWND window;
static LONG running = kThreads;

static LRESULT CALLBACK Answer(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_APP) {
    SetEvent(((struct Request *)wParam)->done);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

static DWORD WINAPI Worker(void *steps) {
  for (INT_PTR i = 0; i < (INT_PTR)steps; ++i) {
    struct Request request = {CreateEventW(NULL, FALSE, FALSE, NULL)};
    PostMessageW(window, WM_APP, (WPARAM)&request, 0);
    WaitForSingleObject(request.done, INFINITE);
    CloseHandle(request.done);
    Sleep(2);
  }
  if (InterlockedDecrement(&running) == 0) PostMessageW(window, kAllEnded, 0, 0);
  return 0;
}

int main(void) {
  WNDCLASSW cls = {0};
  cls.lpfnWndProc = Answer;
  cls.lpszClassName = L"QuillmereThreadProbe";
  RegisterClassW(&cls);
  window = CreateWindowW(cls.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
  for (INT_PTR t = 1; t <= kThreads; ++t) {
    HANDLE thread = CreateThread(NULL, 0, Worker, (void *)(t * kStepsPerThread), 0, NULL);
    if (!thread) return 1;
    CloseHandle(thread);
  }
  MSG msg;
  while (GetMessageW(&msg, NULL, 0, 0) > 0 && msg.message != kAllEnded) DispatchMessageW(&msg);
  printf("all %d threads ended\n", kThreads);
  return 0;
}
