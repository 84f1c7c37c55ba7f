#include "kit/input.h"

#include "kit/draw.h"
#include "kit/edit.h"
#include "kit/scene.h"
#include "kit/skinned_window.h"
#include "runtime/events.h"
#include "runtime/properties.h"
#include "runtime/store.h"
#include "runtime/timer_ids.h"

namespace kit {
namespace {

using rt::kCaretBlinkTimer;

// Marks the window for repaint when the handler changed the input state,
// and only then: a mouse move over nothing costs no frame.
class RepaintIfChanged {
 public:
  RepaintIfChanged() : before_(Input()) {}
  ~RepaintIfChanged() {
    if (Input() != before_) rt::MarkForRepaint();
  }

 private:
  InputState before_;
};

Scene SceneOf(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  return TakeScene(rc.right, rc.bottom);
}

// Every unit that takes the mouse answers a press, unless disabled; a press
// on the skin or a disabled unit moves the window, as a click on a disabled
// child window goes to its parent. A unit that keeps a click while
// disabled (KindRow::keepsClick) takes the press all the same.
bool TakesPress(const rt::UnitRecord& r) {
  const KindRow& row = RowOf(r.kind);
  return row.hit != Hit::Skin && (Enabled(r) || row.keepsClick);
}

bool TakesKeys(const rt::UnitRecord& r) { return RowOf(r.kind).takesKeys && Enabled(r); }

CaptionButton CaptionButtonUnder(const Scene& scene, Unit unit, POINT p) {
  if (unit == rt::kWindowUnit) return CaptionButton::None;
  const rt::UnitRecord& r = scene[unit];
  if (RowOf(r.kind).hit != Hit::Skin || !r.props[WindowEx::kCaptionButtonsShown].Int()) return CaptionButton::None;
  return CaptionButtonAt(p, scene.width);
}

bool EditFocused(const Scene& scene) {
  return Input().focused != rt::kWindowUnit && TakesKeys(scene[Input().focused]);
}

// The caret shows at once after every move and then blinks.
void RestartBlink(HWND hwnd) {
  Input().caretOn = true;
  SetTimer(hwnd, kCaretBlinkTimer, GetCaretBlinkTime(), nullptr);
}

void FocusUnit(HWND hwnd, Unit unit) {
  Input().focused = unit;
  if (unit == rt::kWindowUnit) KillTimer(hwnd, kCaretBlinkTimer);
  else RestartBlink(hwnd);
}

// Left for the unit the mouse left, then entered for the one it entered;
// a disabled unit raises neither. The state changes first: a handler may
// pump messages, and moves handled inside it see where the mouse is.
void SetHovered(Unit unit, POINT p) {
  const Unit old = Input().hovered;
  if (old == unit) return;
  Input().hovered = unit;
  rt::MarkForRepaint();
  auto enabled = [](Unit u) {
    std::lock_guard<rt::Lock> hold(rt::StoreLock());
    return Enabled(rt::Record(u));
  };
  if (old != rt::kWindowUnit && enabled(old)) rt::RaiseEvent(old, rt::event::kMouseLeft, p.x, p.y);
  if (Input().hovered == unit && unit != rt::kWindowUnit && enabled(unit))
    rt::RaiseEvent(unit, rt::event::kMouseEntered, p.x, p.y);
}

void UpdateHover(const Scene& scene, POINT p) {
  const Unit unit = UnitAt(scene, p);
  Input().captionHot = CaptionButtonUnder(scene, unit, p);
  SetHovered(unit, p);
}

void StartDrag(HWND hwnd, POINT p) {
  if (!State().record.movable) return;
  RECT rc;
  GetWindowRect(hwnd, &rc);
  ClientToScreen(hwnd, &p);
  State().drag = Drag{true, p, POINT{rc.left, rc.top}};
  SetCapture(hwnd);
}

void DragTo(HWND hwnd, POINT p) {
  ClientToScreen(hwnd, &p);
  const Drag& drag = State().drag;
  SetWindowPos(hwnd, nullptr, drag.window.x + p.x - drag.cursor.x, drag.window.y + p.y - drag.cursor.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Click(const Scene& scene, Unit unit) {
  const KindRow& row = RowOf(scene[unit].kind);
  if (row.clickRaises) rt::RaiseEvent(unit, rt::event::kClicked);
  if (row.clickToggles != kNone) {
    // The box ticks itself; no handler is told.
    const int32_t ticked = rt::ReadUnitProperty(rt::Window::Wizard, unit, row.clickToggles).Int();
    rt::WriteUnitProperty(rt::Window::Wizard, unit, row.clickToggles, ticked ? 0 : 1);
  }
}

}  // namespace

InputState& Input() { return State().input; }

void OnMouseMove(HWND hwnd, POINT p) {
  RepaintIfChanged mark;
  TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd, 0};
  TrackMouseEvent(&track);
  if (State().drag.active) {
    DragTo(hwnd, p);
    return;
  }
  const Scene scene = SceneOf(hwnd);
  if (Input().pressed != rt::kWindowUnit && Input().pressed == Input().focused && EditFocused(scene)) {
    EditDragTo(scene, Input().pressed, p);
    RestartBlink(hwnd);
  }
  UpdateHover(scene, p);
}

void OnMouseLeave(HWND) {
  // While a press holds the mouse, moves outside still arrive.
  if (State().drag.active || Input().pressed != rt::kWindowUnit || Input().captionPressed != CaptionButton::None) return;
  RepaintIfChanged mark;
  Input().captionHot = CaptionButton::None;
  SetHovered(rt::kWindowUnit, POINT{-1, -1});
}

void OnLeftDown(HWND hwnd, POINT p) {
  RepaintIfChanged mark;
  Input().heldClick = rt::kWindowUnit;  // a new press drops a kept click
  const Scene scene = SceneOf(hwnd);
  UpdateHover(scene, p);
  const Unit unit = UnitAt(scene, p);
  const CaptionButton button = CaptionButtonUnder(scene, unit, p);
  if (button != CaptionButton::None && Enabled(scene[unit])) {
    Input().captionPressed = button;
    SetCapture(hwnd);
    return;
  }
  if (unit != rt::kWindowUnit && TakesPress(scene[unit])) {
    Input().pressed = unit;
    SetCapture(hwnd);
    const bool edit = RowOf(scene[unit].kind).takesKeys;
    FocusUnit(hwnd, edit ? unit : rt::kWindowUnit);
    if (edit) EditPress(scene, unit, p, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
    return;
  }
  FocusUnit(hwnd, rt::kWindowUnit);
  StartDrag(hwnd, p);
}

void OnLeftUp(HWND hwnd, POINT p) {
  RepaintIfChanged mark;
  const bool dragged = State().drag.active;
  const CaptionButton button = Input().captionPressed;
  const Unit pressed = Input().pressed;
  State().drag.active = false;
  Input().captionPressed = CaptionButton::None;
  Input().pressed = rt::kWindowUnit;
  if (GetCapture() == hwnd) ReleaseCapture();
  if (dragged) return;
  const Scene scene = SceneOf(hwnd);
  UpdateHover(scene, p);
  const Unit unit = UnitAt(scene, p);
  if (button != CaptionButton::None) {
    if (CaptionButtonUnder(scene, unit, p) != button) return;
    if (button == CaptionButton::Minimize) ShowWindow(hwnd, SW_MINIMIZE);
    else SendMessageW(hwnd, WM_CLOSE, 0, 0);
    return;
  }
  // Clicked: released over the unit that got the press, enabled by now, or
  // else kept until it is.
  if (pressed == rt::kWindowUnit || unit != pressed) return;
  if (Enabled(scene[unit])) Click(scene, unit);
  else Input().heldClick = unit;
}

void OnRightUp(HWND hwnd, POINT p) {
  const Scene scene = SceneOf(hwnd);
  const Unit unit = UnitAt(scene, p);
  if (unit == rt::kWindowUnit || !TakesKeys(scene[unit])) return;
  FocusUnit(hwnd, unit);
  rt::MarkForRepaint();  // the focus shows while the menu is open
  ClientToScreen(hwnd, &p);
  EditMenu(hwnd, scene, unit, p);
  RestartBlink(hwnd);
  rt::MarkForRepaint();
}

void OnCaptureLost(HWND) {
  RepaintIfChanged mark;
  State().drag.active = false;
  Input().captionPressed = CaptionButton::None;
  Input().pressed = rt::kWindowUnit;
}

void OnUnitEnabled(HWND hwnd, Unit unit) {
  if (Input().heldClick == unit) PostMessageW(hwnd, kHeldClickMessage, 0, 0);
}

void OnHeldClick(HWND hwnd) {
  RepaintIfChanged mark;
  const Unit unit = Input().heldClick;
  Input().heldClick = rt::kWindowUnit;
  if (unit == rt::kWindowUnit) return;
  const Scene scene = SceneOf(hwnd);
  if (Enabled(scene[unit])) Click(scene, unit);
}

bool OnKeyDown(HWND hwnd, WPARAM key) {
  const Scene scene = SceneOf(hwnd);
  if (!EditFocused(scene)) return false;
  const bool ctrl = GetKeyState(VK_CONTROL) & 0x8000, shift = GetKeyState(VK_SHIFT) & 0x8000;
  if (key == VK_APPS) {
    POINT at = EditCaretPoint(scene, Input().focused);
    ClientToScreen(hwnd, &at);
    EditMenu(hwnd, scene, Input().focused, at);
  } else {
    EditKey(hwnd, scene, Input().focused, key, ctrl, shift);
  }
  RestartBlink(hwnd);
  rt::MarkForRepaint();
  return true;
}

bool OnChar(HWND hwnd, WPARAM) {
  // The edit box refuses typed characters.
  return EditFocused(SceneOf(hwnd));
}

void OnFocus(HWND hwnd, bool gained) {
  RepaintIfChanged mark;
  Input().active = gained;
  if (gained && Input().focused != rt::kWindowUnit) RestartBlink(hwnd);
  else KillTimer(hwnd, kCaretBlinkTimer);
}

void OnCaretBlink(HWND hwnd) {
  RepaintIfChanged mark;
  if (Input().focused == rt::kWindowUnit || !Input().active) {
    KillTimer(hwnd, kCaretBlinkTimer);
    return;
  }
  Input().caretOn = !Input().caretOn;
}

HCURSOR PointerAt(HWND hwnd, POINT p) {
  const Scene scene = SceneOf(hwnd);
  const Unit unit = UnitAt(scene, p);
  if (unit != rt::kWindowUnit && TakesKeys(scene[unit])) return LoadCursorA(nullptr, IDC_IBEAM);
  return nullptr;
}

}  // namespace kit
