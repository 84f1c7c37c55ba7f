// The wizard window and the runtime's hidden window: creation, the repaint
// tick, presenting a frame, timers, and the messages the kit answers.
#include "runtime/window.h"

#include <windowsx.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "kit/frame.h"
#include "kit/input.h"
#include "kit/text.h"
#include "runtime/events.h"
#include "runtime/program.h"
#include "runtime/store.h"

namespace rt {
namespace {

constexpr wchar_t kWizardClass[] = L"QuillmereWizard";
constexpr wchar_t kRuntimeClass[] = L"QuillmereRuntime";
constexpr UINT_PTR kRepaintTimer = 1000;  // the skin's 10 ms repaint tick
constexpr UINT kRepaintPeriod = 10;

DWORD gWindowThread = 0;
HWND gRuntime = nullptr;
HWND gWizard = nullptr;
HCURSOR gPointer = nullptr;  // the window unit's own pointer, if any
bool gLayered = true;
std::unique_ptr<kit::Frame> gFrame;

UINT_PTR TimerIdOf(Unit unit) { return UINT_PTR(unit) + 1; }

// The timer unit whose tick carries this id; false for any other id, which
// would otherwise name a button or the window and run its handler.
bool TimerOfId(UINT_PTR id, Unit& timer) {
  if (id < 1 || id > UINT_PTR(kUnitCount)) return false;
  timer = Unit(id - 1);
  std::lock_guard<rt::Lock> hold(StoreLock());
  return Record(timer).kind == Kind::Timer;
}

int32_t ReadInt(Unit unit, int index) {
  std::lock_guard<rt::Lock> hold(StoreLock());
  return Record(unit).props[index].Int();
}

void Present() {
  kit::ComposeFrame(kit::TakeScene(gFrame->width(), gFrame->height()), *gFrame);
  if (gLayered) {
    const int content = std::max(0, ReadInt(Unit::窗口EX1, WindowEx::kContentAlpha));
    const int window = std::max(0, ReadInt(Unit::窗口EX1, WindowEx::kWindowAlpha));
    BLENDFUNCTION blend{AC_SRC_OVER, 0, BYTE(content * window / 255), AC_SRC_ALPHA};
    SIZE size{gFrame->width(), gFrame->height()};
    POINT origin{0, 0};
    UpdateLayeredWindow(gWizard, nullptr, nullptr, &size, gFrame->dc(), &origin, 0, &blend, ULW_ALPHA);
  } else {
    HDC dc = GetDC(gWizard);
    BitBlt(dc, 0, 0, gFrame->width(), gFrame->height(), gFrame->dc(), 0, 0, SRCCOPY);
    ReleaseDC(gWizard, dc);
  }
}

// Border type 0: the window's rectangle with 2 x 2 rounded corners, that is
// without its four corner pixels. Built pixel by pixel: CreateRoundRectRgn
// with a 2 x 2 ellipse cuts nothing under Wine.
HRGN RoundedRegion(int w, int h) {
  HRGN region = CreateRectRgn(0, 0, w, h);
  for (POINT corner : {POINT{0, 0}, POINT{w - 1, 0}, POINT{0, h - 1}, POINT{w - 1, h - 1}}) {
    HRGN pixel = CreateRectRgn(corner.x, corner.y, corner.x + 1, corner.y + 1);
    CombineRgn(region, region, pixel, RGN_DIFF);
    DeleteObject(pixel);
  }
  return region;
}

POINT ClientPoint(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

LRESULT CALLBACK WizardProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_TIMER:
      if (wParam == kRepaintTimer) {
        if (TakeRepaintMark()) Present();
      } else if (wParam == kit::kCaretBlinkTimer) {
        kit::OnCaretBlink(hwnd);
      } else if (Unit timer; TimerOfId(wParam, timer)) {
        RaiseEvent(timer, event::kTick);
      }
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (!gLayered) BitBlt(dc, 0, 0, gFrame->width(), gFrame->height(), gFrame->dc(), 0, 0, SRCCOPY);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        // The window unit's own pointer first, then the unit's under it.
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(hwnd, &p);
        HCURSOR unitPointer = gPointer ? nullptr : kit::PointerAt(hwnd, p);
        if (gPointer || unitPointer) {
          SetCursor(gPointer ? gPointer : unitPointer);
          return TRUE;
        }
      }
      break;
    case WM_MOUSEMOVE: kit::OnMouseMove(hwnd, ClientPoint(lParam)); return 0;
    case WM_MOUSELEAVE: kit::OnMouseLeave(hwnd); return 0;
    case kit::kHeldClickMessage: kit::OnHeldClick(hwnd); return 0;
    case WM_LBUTTONDOWN: kit::OnLeftDown(hwnd, ClientPoint(lParam)); return 0;
    case WM_LBUTTONUP: kit::OnLeftUp(hwnd, ClientPoint(lParam)); return 0;
    case WM_RBUTTONUP: kit::OnRightUp(hwnd, ClientPoint(lParam)); return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != hwnd) kit::OnCaptureLost(hwnd);
      return 0;
    case WM_SETFOCUS: kit::OnFocus(hwnd, true); return 0;
    case WM_KILLFOCUS: kit::OnFocus(hwnd, false); return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE && StoredWindowDefinition().record.escCloses) {
        SendMessageW(hwnd, WM_CLOSE, 0, 0);
        return 0;
      }
      if (kit::OnKeyDown(hwnd, wParam)) return 0;
      break;
    case WM_CHAR:
      if (kit::OnChar(hwnd, wParam)) return 0;
      break;
    case WM_CLOSE:
      // An unbound may-close lets the window close.
      if (!RaiseEvent(Unit::Window, event::kMayClose)) DestroyWindow(hwnd);
      return 0;
    case WM_QUERYENDSESSION:
      RaiseEvent(Unit::Window, event::kMayClose);
      return TRUE;
    case WM_DESTROY:
      if (hwnd == gWizard) {
        gWizard = nullptr;
        PostQuitMessage(0);
      }
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK RuntimeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_APP_WRITE_PROPERTY: return HandleWriteRequest(wParam);
    case WM_APP_EXIT: ExitProgram(int(wParam));
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

bool RegisterClasses() {
  static bool done = false;
  if (done) return true;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wizard = {};
  wizard.cbSize = sizeof(wizard);
  wizard.lpfnWndProc = WizardProc;
  wizard.hInstance = instance;
  wizard.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wizard.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  wizard.lpszClassName = kWizardClass;
  WNDCLASSEXW runtime = {};
  runtime.cbSize = sizeof(runtime);
  runtime.lpfnWndProc = RuntimeProc;
  runtime.hInstance = instance;
  runtime.lpszClassName = kRuntimeClass;
  done = RegisterClassExW(&wizard) && RegisterClassExW(&runtime);
  return done;
}

}  // namespace

bool OnWindowThread() { return GetCurrentThreadId() == gWindowThread; }
HWND WizardHwnd() { return gWizard; }
HWND RuntimeHwnd() { return gRuntime; }

bool CreateRuntimeWindow() {
  gWindowThread = GetCurrentThreadId();
  if (!RegisterClasses()) return false;
  gRuntime = CreateWindowExW(0, kRuntimeClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  return gRuntime != nullptr;
}

void DestroyRuntimeWindow() {
  if (gRuntime) DestroyWindow(gRuntime);
  gRuntime = nullptr;
}

bool BuildWizardWindow(const WindowDef& def) {
  if (gWizard) {
    HWND old = gWizard;
    gWizard = nullptr;
    DestroyWindow(old);
    // The old window's quit request must not end the new window's loop.
    MSG msg;
    PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  }
  ResetStore(def);
  const WindowRecord& rec = def.record;
  const int left = (GetSystemMetrics(SM_CXSCREEN) - rec.width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - rec.height) / 2;
  gLayered = true;
  gPointer = nullptr;
  kit::Input() = kit::InputState{};
  kit::DropLayers();
  gFrame = std::make_unique<kit::Frame>();
  if (!gFrame->Create(rec.width, rec.height)) return false;
  const DWORD exStyle = WS_EX_LAYERED | (rec.inTaskbar ? WS_EX_APPWINDOW : 0) | (rec.topmost ? WS_EX_TOPMOST : 0);
  gWizard = CreateWindowExW(exStyle, kWizardClass, kit::FromGbk(rec.title).c_str(),
                            WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, left, top, rec.width, rec.height, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!gWizard) return false;
  SetTimer(gWizard, kRepaintTimer, kRepaintPeriod, nullptr);
  for (const UnitDef& u : def.units) {
    if (u.kind != Kind::Timer) continue;
    std::lock_guard<rt::Lock> hold(StoreLock());
    const int32_t period = Record(u.id).props[Timer::kPeriod].Int();
    if (period > 0) SetTimer(gWizard, TimerIdOf(u.id), UINT(period), nullptr);
  }
  // A layered window shows nothing until its first update.
  Present();
  return true;
}

void ApplyLayeredMode(bool layered) {
  if (!gWizard || layered == gLayered) return;
  gLayered = layered;
  LONG_PTR ex = GetWindowLongPtrW(gWizard, GWL_EXSTYLE);
  if (layered) {
    SetWindowRgn(gWizard, nullptr, TRUE);
    SetWindowLongPtrW(gWizard, GWL_EXSTYLE, ex | WS_EX_LAYERED);
    Present();
  } else {
    SetWindowLongPtrW(gWizard, GWL_EXSTYLE, ex & ~WS_EX_LAYERED);
    RECT rc;
    GetWindowRect(gWizard, &rc);
    SetWindowRgn(gWizard, RoundedRegion(rc.right - rc.left, rc.bottom - rc.top), TRUE);
    Present();
    InvalidateRect(gWizard, nullptr, FALSE);
  }
}

void ApplyButtonEnabled(Unit button) {
  if (gWizard) kit::OnButtonEnabled(gWizard, button);
}

void ApplyTimerPeriod(Unit timer, int32_t period) {
  if (!gWizard) return;
  KillTimer(gWizard, TimerIdOf(timer));
  if (period > 0) SetTimer(gWizard, TimerIdOf(timer), UINT(period), nullptr);
}

void ApplyWindowVisible(bool visible) {
  if (!gWizard) return;
  if (visible && !IsWindowVisible(gWizard)) {
    ShowWindow(gWizard, SW_SHOW);
    SetForegroundWindow(gWizard);
  } else if (!visible) {
    ShowWindow(gWizard, SW_HIDE);
  }
}

void ApplyWindowPointer(const std::string& bytes) {
  static const LPCSTR kPointers[] = {nullptr,     IDC_ARROW,    IDC_CROSS,   IDC_IBEAM,  IDC_WAIT,
                                      IDC_HELP,    IDC_APPSTARTING, IDC_NO,  IDC_SIZEALL, IDC_SIZENESW,
                                      IDC_SIZENS,  IDC_SIZENWSE, IDC_SIZEWE,  IDC_UPARROW, IDC_HAND};
  int32_t n = 0;
  for (size_t i = 0; i < 4 && i < bytes.size(); ++i) n |= int32_t(uint8_t(bytes[i])) << (8 * i);
  // Standard pointers are shared: taking a new one releases nothing.
  gPointer = (n > 0 && n < int32_t(std::size(kPointers))) ? LoadCursorA(nullptr, kPointers[n]) : nullptr;
  // Setting the cursor where it already is makes the system ask again.
  POINT at;
  GetCursorPos(&at);
  SetCursorPos(at.x, at.y);
  if (gWizard && WindowFromPoint(at) == gWizard) SetCursor(gPointer ? gPointer : LoadCursorA(nullptr, IDC_ARROW));
}

}  // namespace rt
