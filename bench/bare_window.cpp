#include "bare_window.h"

#include <cstdint>

#include "bench_util.h"

namespace bench {
namespace {

constexpr int kWidth = 638, kHeight = 332;
constexpr UINT kTickMs = 10;
constexpr UINT_PTR kTickTimer = 1;

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_ERASEBKGND) return 1;
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Dispatches what waits, the wizard's messages too; its own tick presents
// if a step changed the picture since the last present, as the runtime's
// repaint tick does.
void PumpAndPresentOnTick(HWND hwnd, BareWindow& window, int alpha, bool* changed) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_TIMER && msg.hwnd == hwnd && msg.wParam == kTickTimer) {
      if (*changed) window.Present(alpha);
      *changed = false;
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace

BareWindow::BareWindow(HWND wizard) {
  RECT rc;
  GetWindowRect(wizard, &rc);
  SetWindowPos(wizard, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"BenchBareWindow";
  RegisterClassW(&wc);
  hwnd_ = CreateWindowExW(WS_EX_LAYERED, wc.lpszClassName, L"", WS_POPUP, rc.right - rc.left, 0, kWidth, kHeight, nullptr,
                          nullptr, wc.hInstance, nullptr);
  frame_.Create(kWidth, kHeight);
  uint32_t* pixels = frame_.bits();
  // An opaque picture with a translucent rim, premultiplied, as the skin.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool rim = x < 2 || y < 2 || x >= kWidth - 2 || y >= kHeight - 2;
      pixels[y * kWidth + x] = rim ? 0x80202830u : 0xFF000000u | uint32_t(x * 255 / kWidth) << 16 | uint32_t(y) << 8 | 0x60u;
    }
  Present(255);
  ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
  SetTimer(hwnd_, kTickTimer, kTickMs, nullptr);
  bool changed = false;
  for (const double end = NowMs() + 50; NowMs() < end;) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    PumpAndPresentOnTick(hwnd_, *this, 255, &changed);
  }
}

BareWindow::~BareWindow() {
  KillTimer(hwnd_, kTickTimer);
  DestroyWindow(hwnd_);
}

void BareWindow::SetLayered(bool layered) {
  layered_ = layered;
  const LONG_PTR ex = GetWindowLongPtrW(hwnd_, GWL_EXSTYLE);
  SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, layered ? ex | WS_EX_LAYERED : ex & ~WS_EX_LAYERED);
  Present(255);
}

void BareWindow::Present(int alpha) {
  if (layered_) {
    BLENDFUNCTION blend{AC_SRC_OVER, 0, BYTE(alpha), AC_SRC_ALPHA};
    SIZE size{kWidth, kHeight};
    POINT origin{0, 0};
    UpdateLayeredWindow(hwnd_, nullptr, nullptr, &size, frame_.dc(), &origin, 0, &blend, ULW_ALPHA);
  } else {
    HDC dc = GetDC(hwnd_);
    BitBlt(dc, 0, 0, kWidth, kHeight, frame_.dc(), 0, 0, SRCCOPY);
    ReleaseDC(hwnd_, dc);
  }
}

double BareWindow::RunLoop(int steps, int sleepMs, bool fadingOut) {
  const double start = NowMs();
  for (int i = 1; i <= steps; ++i) {
    bool changed = true;  // each step changes what the window shows
    Sleep(DWORD(sleepMs));
    PumpAndPresentOnTick(hwnd_, *this, fadingOut ? 255 - i : i, &changed);
  }
  return NowMs() - start;
}

}  // namespace bench
