#include "kit/popup_menu.h"

#include <windowsx.h>

#include <algorithm>

#include "kit/dib.h"
#include "kit/paint.h"
#include "kit/skin_images.h"
#include "kit/text.h"

namespace kit {
namespace {

constexpr wchar_t kMenuClass[] = L"QuillmerePopupMenu";
constexpr int kShadow = 8;       // soft shadow around the body
constexpr int kBodyWidth = 200;
constexpr int kInset = 6;        // above the first and below the last item
constexpr int kItemHeight = 34;  // the item images' height
constexpr int kSeparatorHeight = 10;
constexpr int kHighlightMargin = 8;
constexpr float kRadius = 6;
constexpr float kTextLeft = 18, kTextRight = 16;
constexpr Gdiplus::ARGB kShortcutText = 0xA0FFFFFF;

int HeightOf(const MenuItem& item) { return item.text ? kItemHeight : kSeparatorHeight; }

SIZE BodySize(const std::vector<MenuItem>& items) {
  int h = 2 * kInset;
  for (const MenuItem& item : items) h += HeightOf(item);
  return SIZE{kBodyWidth, h};
}

// The item's rectangle in the picture's coordinates.
Gdiplus::Rect ItemRect(const std::vector<MenuItem>& items, int index) {
  int y = kShadow + kInset;
  for (int i = 0; i < index; ++i) y += HeightOf(items[i]);
  return Gdiplus::Rect(kShadow + 1, y, kBodyWidth - 2, HeightOf(items[index]));
}

bool Choosable(const std::vector<MenuItem>& items, int i) {
  return i >= 0 && i < int(items.size()) && items[i].text && items[i].enabled;
}

// The next choosable item from hot in direction step, wrapping round.
int Step(const std::vector<MenuItem>& items, int hot, int step) {
  const int n = int(items.size());
  for (int k = 1; k <= n; ++k) {
    const int i = ((hot < 0 ? (step > 0 ? -1 : n) : hot) + step * k + n * 2) % n;
    if (Choosable(items, i)) return i;
  }
  return hot;
}

LRESULT CALLBACK MenuProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The owner keeps the keyboard: the menu never takes activation.
  if (msg == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

bool RegisterMenuClass() {
  static const bool registered = [] {
    WNDCLASSEXW cls = {};
    cls.cbSize = sizeof(cls);
    cls.lpfnWndProc = MenuProc;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    cls.lpszClassName = kMenuClass;
    return RegisterClassExW(&cls) != 0;
  }();
  return registered;
}

void Present(HWND popup, Dib& frame, const std::vector<MenuItem>& items, int hot, const rt::FontSpec& font) {
  std::fill(frame.bits(), frame.bits() + size_t(frame.width()) * frame.height(), 0u);
  Gdiplus::Bitmap target(frame.width(), frame.height(), frame.width() * 4, PixelFormat32bppPARGB,
                         reinterpret_cast<BYTE*>(frame.bits()));
  Gdiplus::Graphics g(&target);
  PrepareGraphics(g);
  DrawPopupMenu(g, items, hot, font);
  SIZE size{frame.width(), frame.height()};
  POINT origin{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  UpdateLayeredWindow(popup, nullptr, nullptr, &size, frame.dc(), &origin, 0, &blend, ULW_ALPHA);
}

// Keeps the body on the monitor: flipped above or left of the point when
// it would run off the bottom or the right.
POINT PlaceOnMonitor(POINT at, SIZE body) {
  MONITORINFO info = {};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &info);
  const RECT& work = info.rcWork;
  if (at.x + body.cx > work.right) at.x -= body.cx;
  if (at.y + body.cy > work.bottom) at.y -= body.cy;
  at.x = std::max<LONG>(at.x, work.left);
  at.y = std::max<LONG>(at.y, work.top);
  return POINT{at.x - kShadow, at.y - kShadow};
}

}  // namespace

SIZE PopupMenuSize(const std::vector<MenuItem>& items) {
  const SIZE body = BodySize(items);
  return SIZE{body.cx + 2 * kShadow, body.cy + 2 * kShadow};
}

int PopupMenuItemAt(const std::vector<MenuItem>& items, POINT p) {
  for (int i = 0; i < int(items.size()); ++i) {
    const Gdiplus::Rect rc = ItemRect(items, i);
    if (p.x >= rc.X && p.x < rc.GetRight() && p.y >= rc.Y && p.y < rc.GetBottom()) return i;
  }
  return -1;
}

void DrawPopupMenu(Gdiplus::Graphics& g, const std::vector<MenuItem>& items, int hot, const rt::FontSpec& font) {
  const SIZE body = BodySize(items);
  const Gdiplus::RectF box{float(kShadow), float(kShadow), float(body.cx), float(body.cy)};
  for (int i = kShadow; i >= 1; --i) {
    const float fade = float(kShadow - i + 1) / kShadow;
    Gdiplus::SolidBrush shade(Gdiplus::Color(BYTE(14 * fade * fade), 0, 0, 0));
    FillRoundRect(g, shade, Gdiplus::RectF(box.X - i, box.Y - i + 2, box.Width + 2 * i, box.Height + 2 * i),
                  kRadius + i);
  }
  const SkinBrush fill(SkinImageId::MenuItem, Gdiplus::Rect(kShadow, kShadow, body.cx, body.cy));
  if (fill.get()) FillRoundRect(g, *fill.get(), box, kRadius);
  for (int i = 0; i < int(items.size()); ++i) {
    const MenuItem& item = items[i];
    const Gdiplus::Rect rc = ItemRect(items, i);
    if (!item.text) {
      DrawStretched(g, SkinImageId::MenuSeparator,
                    Gdiplus::Rect(rc.X + kHighlightMargin, rc.Y, rc.Width - 2 * kHighlightMargin, rc.Height));
      continue;
    }
    if (i == hot && item.enabled)
      DrawNineSlice(g, SkinImageId::MenuItemHighlight, rc, kHighlightMargin);
    const Gdiplus::RectF text(rc.X + kTextLeft, float(rc.Y), rc.Width - kTextLeft - kTextRight, float(rc.Height));
    DrawPlacedText(g, font, std::wstring(item.text), text, placement::kCentreLeft, false,
                   Gdiplus::Color(item.enabled ? kMenuText : kMenuTextDisabled));
    if (item.shortcut) {
      DrawPlacedText(g, font, std::wstring(item.shortcut), text, placement::kCentreRight, false,
                     Gdiplus::Color(item.enabled ? kShortcutText : kMenuTextDisabled));
    }
  }
  Gdiplus::Pen border(Gdiplus::Color(kMenuBorder), 1);
  DrawRoundRect(g, border, Gdiplus::RectF(box.X + 0.5f, box.Y + 0.5f, box.Width - 1, box.Height - 1), kRadius);
}

int RunPopupMenu(HWND owner, POINT screen, const std::vector<MenuItem>& items, const rt::FontSpec& font) {
  if (items.empty() || !RegisterMenuClass()) return 0;
  const SIZE size = PopupMenuSize(items);
  Dib frame;
  if (!frame.Create(size.cx, size.cy)) return 0;
  const POINT at = PlaceOnMonitor(screen, BodySize(items));
  HWND popup = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kMenuClass, L"",
                               WS_POPUP, at.x, at.y, size.cx, size.cy, owner, nullptr, GetModuleHandleW(nullptr),
                               nullptr);
  if (!popup) return 0;
  int hot = -1;
  Present(popup, frame, items, hot, font);
  ShowWindow(popup, SW_SHOWNOACTIVATE);
  SetCapture(popup);

  int chosen = 0;
  MSG msg;
  for (bool open = true; open && GetCapture() == popup;) {
    if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
      PostQuitMessage(int(msg.wParam));  // the loop above ours must see it
      break;
    }
    int nowHot = hot;
    bool handled = true;
    switch (msg.message) {
      case WM_MOUSEMOVE:
        if (msg.hwnd == popup) {
          const int i = PopupMenuItemAt(items, POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)});
          nowHot = Choosable(items, i) ? i : -1;
        }
        break;
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
      case WM_NCLBUTTONDOWN:
      case WM_NCRBUTTONDOWN: {
        POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        if (msg.hwnd != popup) p = POINT{-1, -1};
        // A press outside closes the menu and goes nowhere else.
        if (PopupMenuItemAt(items, p) < 0) open = false;
        break;
      }
      case WM_LBUTTONUP:
      case WM_RBUTTONUP: {
        const int i = msg.hwnd == popup
                          ? PopupMenuItemAt(items, POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)})
                          : -1;
        if (Choosable(items, i)) chosen = items[i].command, open = false;
        break;
      }
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        switch (msg.wParam) {
          case VK_UP: nowHot = Step(items, hot, -1); break;
          case VK_DOWN: nowHot = Step(items, hot, +1); break;
          case VK_RETURN:
          case VK_SPACE:
            if (Choosable(items, hot)) chosen = items[hot].command, open = false;
            break;
          case VK_ESCAPE:
          case VK_MENU:
          case VK_TAB: open = false; break;
          default: break;
        }
        break;
      case WM_CHAR:
      case WM_SYSCHAR:
      case WM_KEYUP:
      case WM_SYSKEYUP: break;
      default: handled = false; break;
    }
    if (!handled) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (nowHot != hot) {
      hot = nowHot;
      Present(popup, frame, items, hot, font);
    }
  }
  if (GetCapture() == popup) ReleaseCapture();
  DestroyWindow(popup);
  return chosen;
}

}  // namespace kit
