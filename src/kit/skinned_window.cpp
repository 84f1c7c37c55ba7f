// The skinned window: creation, the repaint tick, presenting a frame, and
// one handler per message the kit answers.
#include "kit/skinned_window.h"

#include <windowsx.h>

#include <algorithm>
#include <iterator>

#include "kit/text.h"
#include "runtime/events.h"
#include "runtime/store.h"
#include "runtime/timer_ids.h"

namespace kit {
namespace {

constexpr wchar_t kWindowClass[] = L"QuillmereWizard";
constexpr UINT kRepaintPeriod = 10;

class SkinnedWindow : public rt::WindowHost {
 public:
  explicit SkinnedWindow(const rt::WindowDef& def);
  ~SkinnedWindow() override;
  bool Create(const rt::WindowDef& def);

  HWND hwnd() const override { return hwnd_; }
  void ApplyVisible(bool visible) override;
  void ApplyPointer(const std::string& bytes) override;
  void ApplyLayeredMode(bool layered) override;
  void ApplyEnabled(Unit unit) override {
    if (hwnd_) OnUnitEnabled(hwnd_, unit);
  }

  WindowState state;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnTimer(UINT_PTR id);
  bool OnSetCursor();
  void OnRestored();
  void Present();
  int32_t SkinInt(int index) const;

  HWND hwnd_ = nullptr;
  Dib frame_;
  HCURSOR pointer_ = nullptr;  // the window unit's own pointer, if any
  bool layered_ = true;
  Unit skin_ = rt::kWindowUnit;  // the window skin unit, whose alphas the whole window takes
};

SkinnedWindow* gCurrent = nullptr;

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

bool RegisterWindowClass(WNDPROC proc) {
  static const bool registered = [proc] {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW cls = {};
    cls.cbSize = sizeof(cls);
    cls.lpfnWndProc = proc;
    cls.hInstance = instance;
    cls.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    cls.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    cls.lpszClassName = kWindowClass;
    return RegisterClassExW(&cls) != 0;
  }();
  return registered;
}

SkinnedWindow::SkinnedWindow(const rt::WindowDef& def) : state{def.record, {}, {}, {}, {}} {
  gCurrent = this;
  for (const rt::UnitDef& u : def.units) {
    if (RowOf(u.kind).hit == Hit::Skin) skin_ = u.id;
  }
}

SkinnedWindow::~SkinnedWindow() {
  if (hwnd_) {
    // Its destruction is no quit request: a new window follows.
    HWND old = hwnd_;
    hwnd_ = nullptr;
    DestroyWindow(old);
  }
  if (gCurrent == this) gCurrent = nullptr;
}

bool SkinnedWindow::Create(const rt::WindowDef& def) {
  if (!RegisterWindowClass(Proc)) return false;
  const rt::WindowRecord& rec = def.record;
  const int left = (GetSystemMetrics(SM_CXSCREEN) - rec.width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - rec.height) / 2;
  if (!frame_.Create(rec.width, rec.height)) return false;
  const DWORD exStyle = WS_EX_LAYERED | (rec.inTaskbar ? WS_EX_APPWINDOW : 0) | (rec.topmost ? WS_EX_TOPMOST : 0);
  hwnd_ = CreateWindowExW(exStyle, kWindowClass, FromGbk(rec.title).c_str(), WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX,
                          left, top, rec.width, rec.height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (!hwnd_) return false;
  SetTimer(hwnd_, rt::kRepaintTimer, kRepaintPeriod, nullptr);
  // A layered window shows nothing until its first update.
  Present();
  return true;
}

int32_t SkinnedWindow::SkinInt(int index) const {
  if (skin_ == rt::kWindowUnit) return 255;
  std::lock_guard<rt::Lock> hold(rt::StoreLock());
  return rt::Record(skin_).props[index].Int();
}

void SkinnedWindow::Present() {
  // A minimized window shows nothing, and a layered update would give the
  // minimized window the frame's size; the restore presents (WM_SIZE).
  if (IsIconic(hwnd_)) return;
  ComposeFrame(TakeScene(frame_.width(), frame_.height()), frame_);
  const int content = std::max(0, SkinInt(WindowEx::kContentAlpha));
  const int window = std::max(0, SkinInt(WindowEx::kWindowAlpha));
  PresentFrame(hwnd_, frame_, layered_, BYTE(content * window / 255));
}

LRESULT CALLBACK SkinnedWindow::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<SkinnedWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
  return self->OnMessage(hwnd, msg, wParam, lParam);
}

void SkinnedWindow::OnTimer(UINT_PTR id) {
  if (id == rt::kRepaintTimer) {
    if (rt::TakeRepaintMark()) Present();
  } else if (id == rt::kCaretBlinkTimer) {
    OnCaretBlink(hwnd_);
  } else if (Unit timer; rt::TimerOfId(id, &timer)) {
    rt::RaiseEvent(timer, rt::event::kTick);
  }
}

void SkinnedWindow::OnRestored() {
  // Wine without a window manager leaves a window made anew while minimized
  // (as leaving or entering layered mode does) where it was minimized; a
  // placement that changes nothing puts it where it now is.
  SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Present();
}

// The window unit's own pointer first, then the unit's under the mouse.
bool SkinnedWindow::OnSetCursor() {
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(hwnd_, &p);
  HCURSOR unitPointer = pointer_ ? nullptr : PointerAt(hwnd_, p);
  if (!pointer_ && !unitPointer) return false;
  SetCursor(pointer_ ? pointer_ : unitPointer);
  return true;
}

LRESULT SkinnedWindow::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_TIMER: OnTimer(wParam); return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (!layered_) BitBlt(dc, 0, 0, frame_.width(), frame_.height(), frame_.dc(), 0, 0, SRCCOPY);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
      if (wParam == SIZE_RESTORED && hwnd == hwnd_) OnRestored();
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT && OnSetCursor()) return TRUE;
      break;
    case WM_MOUSEMOVE: OnMouseMove(hwnd, ClientPoint(lParam)); return 0;
    case WM_MOUSELEAVE: OnMouseLeave(hwnd); return 0;
    case kHeldClickMessage: OnHeldClick(hwnd); return 0;
    case WM_LBUTTONDOWN: OnLeftDown(hwnd, ClientPoint(lParam)); return 0;
    case WM_LBUTTONUP: OnLeftUp(hwnd, ClientPoint(lParam)); return 0;
    case WM_RBUTTONUP: OnRightUp(hwnd, ClientPoint(lParam)); return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != hwnd) OnCaptureLost(hwnd);
      return 0;
    case WM_SETFOCUS: OnFocus(hwnd, true); return 0;
    case WM_KILLFOCUS: OnFocus(hwnd, false); return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE && state.record.escCloses) {
        SendMessageW(hwnd, WM_CLOSE, 0, 0);
        return 0;
      }
      if (OnKeyDown(hwnd, wParam)) return 0;
      break;
    case WM_CHAR:
      if (OnChar(hwnd, wParam)) return 0;
      break;
    case WM_CLOSE:
      // An unbound may-close lets the window close.
      if (!rt::RaiseEvent(rt::kWindowUnit, rt::event::kMayClose)) DestroyWindow(hwnd);
      return 0;
    case WM_QUERYENDSESSION:
      rt::RaiseEvent(rt::kWindowUnit, rt::event::kMayClose);
      return TRUE;
    case WM_DESTROY:
      if (hwnd == hwnd_) {
        hwnd_ = nullptr;
        PostQuitMessage(0);
      }
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void SkinnedWindow::ApplyLayeredMode(bool layered) {
  if (!hwnd_ || layered == layered_) return;
  layered_ = layered;
  LONG_PTR ex = GetWindowLongPtrW(hwnd_, GWL_EXSTYLE);
  if (layered) {
    SetWindowRgn(hwnd_, nullptr, TRUE);
    SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, ex | WS_EX_LAYERED);
    Present();
  } else {
    SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, ex & ~WS_EX_LAYERED);
    // The frame has the window's own size; the window's rectangle is the
    // minimized one while it is minimized.
    SetWindowRgn(hwnd_, RoundedRegion(frame_.width(), frame_.height()), TRUE);
    Present();
    InvalidateRect(hwnd_, nullptr, FALSE);
  }
}

void SkinnedWindow::ApplyVisible(bool visible) {
  if (!hwnd_) return;
  if (visible && !IsWindowVisible(hwnd_)) {
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
  } else if (!visible) {
    ShowWindow(hwnd_, SW_HIDE);
  }
}

void SkinnedWindow::ApplyPointer(const std::string& bytes) {
  static const LPCSTR kPointers[] = {nullptr,     IDC_ARROW,    IDC_CROSS,   IDC_IBEAM,  IDC_WAIT,
                                      IDC_HELP,    IDC_APPSTARTING, IDC_NO,  IDC_SIZEALL, IDC_SIZENESW,
                                      IDC_SIZENS,  IDC_SIZENWSE, IDC_SIZEWE,  IDC_UPARROW, IDC_HAND};
  int32_t n = 0;
  for (size_t i = 0; i < 4 && i < bytes.size(); ++i) n |= int32_t(uint8_t(bytes[i])) << (8 * i);
  // Standard pointers are shared: taking a new one releases nothing.
  pointer_ = (n > 0 && n < int32_t(std::size(kPointers))) ? LoadCursorA(nullptr, kPointers[n]) : nullptr;
  // Setting the cursor where it already is makes the system ask again.
  POINT at;
  GetCursorPos(&at);
  SetCursorPos(at.x, at.y);
  if (hwnd_ && WindowFromPoint(at) == hwnd_) SetCursor(pointer_ ? pointer_ : LoadCursorA(nullptr, IDC_ARROW));
}

}  // namespace

WindowState& State() { return gCurrent->state; }

std::unique_ptr<rt::WindowHost> CreateSkinnedWindow(const rt::WindowDef& def) {
  auto window = std::make_unique<SkinnedWindow>(def);
  if (!window->Create(def)) return nullptr;
  return window;
}

void PresentFrame(HWND hwnd, const Dib& frame, bool layered, BYTE alpha) {
  if (layered) {
    BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
    SIZE size{frame.width(), frame.height()};
    POINT origin{0, 0};
    UpdateLayeredWindow(hwnd, nullptr, nullptr, &size, frame.dc(), &origin, 0, &blend, ULW_ALPHA);
  } else {
    HDC dc = GetDC(hwnd);
    BitBlt(dc, 0, 0, frame.width(), frame.height(), frame.dc(), 0, 0, SRCCOPY);
    ReleaseDC(hwnd, dc);
  }
}

}  // namespace kit
