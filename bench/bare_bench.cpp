// The platform's own floor, in a process that starts neither the runtime nor
// the kit (it takes only the kit's DIB helper): a window the wizard's size
// presented from a pre-composed bitmap once per 10 ms tick, and the loop
// shape of the animations on the window's thread (sleep, pump, present on
// the tick) with nothing else in it.
#include "benches.h"

#include <windows.h>

#include <vector>

#include "bench_util.h"
#include "kit/dib.h"

namespace bench {
namespace {

constexpr int kWidth = 638, kHeight = 332;
constexpr UINT kTickMs = 10;
constexpr UINT_PTR kTickTimer = 1;

// Dispatches for ms; the runtime's pump only serves the runtime's thread.
void Pump(double ms) {
  const double end = NowMs() + ms;
  for (double left = ms; left > 0; left = end - NowMs()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(left) + 1, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
}

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_ERASEBKGND) return 1;
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class BareWindow {
 public:
  BareWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"BenchBareWindow";
    RegisterClassW(&wc);
    hwnd_ = CreateWindowExW(WS_EX_LAYERED, wc.lpszClassName, L"", WS_POPUP, 100, 100, kWidth, kHeight, nullptr,
                            nullptr, wc.hInstance, nullptr);
    frame_.Create(kWidth, kHeight);
    uint32_t* pixels = frame_.bits();
    // An opaque picture with a translucent rim, premultiplied, as the skin.
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const bool rim = x < 2 || y < 2 || x >= kWidth - 2 || y >= kHeight - 2;
        pixels[y * kWidth + x] = rim ? 0x80202830u : 0xFF000000u | uint32_t(x * 255 / kWidth) << 16 | uint32_t(y) << 8 | 0x60u;
      }
    Present(true, 255);
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    Pump(50);
  }
  ~BareWindow() { DestroyWindow(hwnd_); }

  void SetLayered(bool layered) {
    const LONG_PTR ex = GetWindowLongPtrW(hwnd_, GWL_EXSTYLE);
    SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, layered ? ex | WS_EX_LAYERED : ex & ~WS_EX_LAYERED);
    Present(layered, 255);
  }

  // The runtime's two presents: blended by per-pixel and constant alpha, or copied.
  void Present(bool layered, int alpha) {
    if (layered) {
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

  HWND hwnd() const { return hwnd_; }

 private:
  HWND hwnd_ = nullptr;
  kit::Dib frame_;
};

// Dispatches what waits; a tick presents if a step changed the picture
// since the last present, as the runtime's repaint tick does.
void PumpAndPresentOnTick(BareWindow& window, bool layered, int alpha, bool* changed) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_TIMER && msg.hwnd == window.hwnd() && msg.wParam == kTickTimer) {
      if (*changed) window.Present(layered, alpha);
      *changed = false;
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

struct Loop {
  const char* name;
  int steps, sleepMs;
  bool layered;
  bool fadingOut;
  int runs;
};

// The animations on the window's thread in the wizard's order, so the
// window changes mode where the wizard's does: the opening fade on the new
// layered window, the caption climb and the slide-ins once it is opaque,
// the closing fade after it went back to layered.
const Loop kLoops[] = {
    {"opening_fade", 255, 2, true, false, kFadeRuns},
    {"caption_climb", 99, 5, false, false, 1},
    {"path_panel_slide_in", 158, 2, false, false, 1},
    {"closing_fade", 255, 2, true, true, kFadeRuns},
};

// The present alone, once per tick, on a new window as the frame benchmark
// times ours: layered first, then opaque.
void TimePresents(int samples) {
  BareWindow window;
  SetTimer(window.hwnd(), kTickTimer, kTickMs, nullptr);
  for (const bool layered : {true, false}) {
    window.SetLayered(layered);
    std::vector<double> ms;
    while (int(ms.size()) < samples + 3) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_TIMER && msg.wParam == kTickTimer) {
          const double start = NowMs();
          window.Present(layered, 255);
          ms.push_back(NowMs() - start);
        } else {
          DispatchMessageW(&msg);
        }
      }
    }
    ms.erase(ms.begin(), ms.begin() + 3);  // warm-up
    const std::string key = std::string("bare.present.") + (layered ? "layered" : "opaque");
    Report(key + ".median_ms", Median(ms));
    Report(key + ".p95_ms", Percentile(ms, 0.95));
  }
  KillTimer(window.hwnd(), kTickTimer);
}

void TimeLoops() {
  BareWindow window;
  SetTimer(window.hwnd(), kTickTimer, kTickMs, nullptr);
  bool layered = true;
  for (const Loop& loop : kLoops) {
    std::vector<double> ms;
    for (int run = 0; run < loop.runs; ++run) {
      if (loop.layered != layered) window.SetLayered(layered = loop.layered);
      Pump(30);
      const double start = NowMs();
      for (int i = 1; i <= loop.steps; ++i) {
        bool changed = true;  // each step changes what the window shows
        Sleep(DWORD(loop.sleepMs));
        PumpAndPresentOnTick(window, loop.layered, loop.fadingOut ? 255 - i : i, &changed);
      }
      ms.push_back(NowMs() - start);
    }
    Report(std::string("bare.loop.") + loop.name + ".ms", Median(ms));
  }
  KillTimer(window.hwnd(), kTickTimer);
}

}  // namespace

void RunBareBench(int samples) {
  ReportTimerResolution("bare");
  TimePresents(samples);
  TimeLoops();
}

}  // namespace bench
