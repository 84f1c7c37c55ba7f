#include "kit/input.h"

#include <windowsx.h>

#include "kit/draw.h"
#include "kit/frame.h"
#include "kit/edit.h"
#include "runtime/definition.h"
#include "runtime/events.h"
#include "runtime/services.h"
#include "runtime/store.h"

namespace kit {
namespace {

InputState gInput;

struct Hit {
  Unit unit = Unit::Window;
  bool enabled = false;
  RECT rect{};
};

bool TakesInput(const rt::UnitRecord& r) {
  if (!r.visible) return false;
  switch (r.kind) {
    case Kind::ButtonEx: return r.props[ButtonEx::kVisible].Int() != 0;
    case Kind::ChoiceboxEx: return r.props[ChoiceboxEx::kVisible].Int() != 0;
    case Kind::EditboxEx: return true;
    case Kind::LabelEx: return r.props[LabelEx::kStateColoursOn].Int() > 0;
    default: return false;
  }
}

bool Enabled(const rt::UnitRecord& r) {
  if (r.disabled) return false;
  if (r.kind == Kind::ButtonEx) return r.props[ButtonEx::kDisabled].Int() == 0;
  if (r.kind == Kind::ChoiceboxEx) return r.props[ChoiceboxEx::kDisabled].Int() == 0;
  return true;
}

// The topmost unit under the point that takes input; later-built units lie
// on top.
Hit UnitAt(POINT p) {
  std::lock_guard<std::mutex> hold(rt::StoreLock());
  for (int i = kUnitCount - 1; i > 0; --i) {
    const rt::UnitRecord& r = rt::Record(Unit(i));
    if (!TakesInput(r)) continue;
    RECT rc{r.left, r.top, r.left + r.width, r.top + r.height};
    if (r.parent != Unit::Window) {
      const rt::UnitRecord& panel = rt::Record(r.parent);
      if (!panel.visible) continue;
      OffsetRect(&rc, panel.left, panel.top);
      RECT panelRect{panel.left, panel.top, panel.left + panel.width, panel.top + panel.height};
      if (!IntersectRect(&rc, &rc, &panelRect)) continue;
    }
    if (PtInRect(&rc, p)) return Hit{Unit(i), Enabled(r), rc};
  }
  return Hit{};
}

int CaptionButtonAt(HWND hwnd, POINT p) {
  RECT client;
  GetClientRect(hwnd, &client);
  RECT min = MinimizeButtonRect(client.right), close = CloseButtonRect(client.right);
  if (PtInRect(&min, p)) return 1;
  if (PtInRect(&close, p)) return 2;
  return 0;
}

void SetCaptionHot(int hot) {
  if (gInput.captionHot == hot) return;
  gInput.captionHot = hot;
  InvalidateLayer(int(Unit::窗口EX1));
  rt::MarkForRepaint();
}

void Repaint(Unit unit) {
  if (unit == Unit::Window) return;
  InvalidateLayer(int(unit));
  rt::MarkForRepaint();
}

// Moves the hover to unit, raising left for the old unit, then entered for
// the new one. State changes first: the handlers may pump.
void SetHovered(Unit unit, bool enabled, POINT p) {
  const Unit old = gInput.hovered;
  if (old == unit) return;
  gInput.hovered = unit;
  Repaint(old);
  Repaint(unit);
  if (old != Unit::Window) {
    bool oldEnabled;
    {
      std::lock_guard<std::mutex> hold(rt::StoreLock());
      oldEnabled = Enabled(rt::Record(old));
    }
    if (oldEnabled) rt::RaiseEvent(old, rt::event::kMouseLeft, p.x, p.y);
  }
  if (unit != Unit::Window && enabled) rt::RaiseEvent(unit, rt::event::kMouseEntered, p.x, p.y);
}

void TrackLeave(HWND hwnd) {
  TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd, 0};
  TrackMouseEvent(&track);
}

}  // namespace

InputState& Input() { return gInput; }

LRESULT HitTest(HWND hwnd, POINT p) {
  if (CaptionButtonAt(hwnd, p) || UnitAt(p).unit != Unit::Window) return HTCLIENT;
  return HTCAPTION;
}

void OnMouseMove(HWND hwnd, POINT p) {
  TrackLeave(hwnd);
  SetCaptionHot(CaptionButtonAt(hwnd, p));
  const Hit hit = UnitAt(p);
  SetHovered(hit.unit, hit.enabled, p);
  if (gInput.pressed == Unit::编辑框EX1 && hit.unit == Unit::编辑框EX1) EditDragTo(p);
}

void OnMouseLeave(HWND) {
  SetCaptionHot(0);
  if (GetCapture()) return;
  SetHovered(Unit::Window, false, POINT{-1, -1});
}

void OnLeftDown(HWND hwnd, POINT p) {
  SetCapture(hwnd);
  gInput.captionPressed = CaptionButtonAt(hwnd, p);
  if (gInput.captionPressed) {
    InvalidateLayer(int(Unit::窗口EX1));
    rt::MarkForRepaint();
    return;
  }
  const Hit hit = UnitAt(p);
  const Unit oldFocus = gInput.focused;
  gInput.pressed = hit.enabled ? hit.unit : Unit::Window;
  gInput.focused = hit.unit == Unit::编辑框EX1 ? hit.unit : Unit::Window;
  Repaint(oldFocus);
  Repaint(gInput.pressed);
  if (gInput.focused == Unit::编辑框EX1) EditPress(p, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
}

void OnLeftUp(HWND hwnd, POINT p) {
  ReleaseCapture();
  if (int button = gInput.captionPressed) {
    gInput.captionPressed = 0;
    InvalidateLayer(int(Unit::窗口EX1));
    rt::MarkForRepaint();
    if (CaptionButtonAt(hwnd, p) != button) return;
    if (button == 1) ShowWindow(hwnd, SW_MINIMIZE);
    else SendMessageW(hwnd, WM_CLOSE, 0, 0);
    return;
  }
  const Unit pressed = gInput.pressed;
  gInput.pressed = Unit::Window;
  Repaint(pressed);
  const Hit hit = UnitAt(p);
  if (pressed == Unit::Window || hit.unit != pressed || !hit.enabled) return;
  Kind kind;
  {
    std::lock_guard<std::mutex> hold(rt::StoreLock());
    kind = rt::Record(pressed).kind;
  }
  if (kind == Kind::ButtonEx) {
    rt::RaiseEvent(pressed, rt::event::kClicked);
  } else if (kind == Kind::ChoiceboxEx) {
    // The box ticks itself; no handler is told.
    const int32_t ticked = rt::ReadUnitProperty(rt::Window::Wizard, pressed, ChoiceboxEx::kTicked).Int();
    rt::WriteUnitProperty(rt::Window::Wizard, pressed, ChoiceboxEx::kTicked, ticked ? 0 : 1);
  }
}

void OnRightUp(HWND hwnd, POINT p) {
  if (UnitAt(p).unit != Unit::编辑框EX1) return;
  gInput.focused = Unit::编辑框EX1;
  Repaint(Unit::编辑框EX1);
  EditContextMenu(hwnd, p);
}

bool OnKeyDown(HWND, WPARAM key) {
  if (gInput.focused != Unit::编辑框EX1) return false;
  return EditKey(key);
}

bool OnChar(HWND, WPARAM) {
  // The only text unit refuses typed characters.
  return gInput.focused == Unit::编辑框EX1;
}

}  // namespace kit
