#include "kit/input.h"

#include "kit/draw.h"
#include "kit/edit.h"
#include "kit/scene.h"
#include "runtime/definition.h"
#include "runtime/events.h"
#include "runtime/services.h"

namespace kit {
namespace {

InputState gInput;

struct Drag {
  bool active = false;
  POINT cursor{};  // where the press was, screen coordinates
  POINT window{};  // the window's top left then
} gDrag;

// Marks the window for repaint when the handler changed the input state,
// and only then: a mouse move over nothing costs no frame.
class RepaintIfChanged {
 public:
  RepaintIfChanged() : before_(gInput) {}
  ~RepaintIfChanged() {
    if (gInput != before_) rt::MarkForRepaint();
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
// child window goes to its parent. A disabled button is the exception: the
// main button is disabled while the window fades in, and a user who presses
// it as soon as it shows must not have to press again, so its click is kept
// until it is enabled.
bool TakesPress(const rt::UnitRecord& r) {
  return r.kind != Kind::WindowEx && (Enabled(r) || r.kind == Kind::ButtonEx);
}

CaptionButton CaptionButtonUnder(const Scene& scene, Unit unit, POINT p) {
  if (unit == Unit::Window) return CaptionButton::None;
  const rt::UnitRecord& r = scene[unit];
  if (r.kind != Kind::WindowEx || !r.props[WindowEx::kCaptionButtonsShown].Int()) return CaptionButton::None;
  return CaptionButtonAt(p, scene.width);
}

bool EditFocused(const Scene& scene) {
  return gInput.focused != Unit::Window && scene[gInput.focused].kind == Kind::EditboxEx &&
         Enabled(scene[gInput.focused]);
}

// The caret shows at once after every move and then blinks.
void RestartBlink(HWND hwnd) {
  gInput.caretOn = true;
  SetTimer(hwnd, kCaretBlinkTimer, GetCaretBlinkTime(), nullptr);
}

void FocusUnit(HWND hwnd, Unit unit) {
  gInput.focused = unit;
  if (unit == Unit::Window) KillTimer(hwnd, kCaretBlinkTimer);
  else RestartBlink(hwnd);
}

// Left for the unit the mouse left, then entered for the one it entered;
// a disabled unit raises neither. The state changes first: a handler may
// pump messages, and moves handled inside it see where the mouse is.
void SetHovered(Unit unit, POINT p) {
  const Unit old = gInput.hovered;
  if (old == unit) return;
  gInput.hovered = unit;
  rt::MarkForRepaint();
  auto enabled = [](Unit u) {
    std::lock_guard<rt::Lock> hold(rt::StoreLock());
    return Enabled(rt::Record(u));
  };
  if (old != Unit::Window && enabled(old)) rt::RaiseEvent(old, rt::event::kMouseLeft, p.x, p.y);
  if (gInput.hovered == unit && unit != Unit::Window && enabled(unit))
    rt::RaiseEvent(unit, rt::event::kMouseEntered, p.x, p.y);
}

void UpdateHover(const Scene& scene, POINT p) {
  const Unit unit = UnitAt(scene, p);
  gInput.captionHot = CaptionButtonUnder(scene, unit, p);
  SetHovered(unit, p);
}

void StartDrag(HWND hwnd, POINT p) {
  if (!rt::StoredWindowDefinition().record.movable) return;
  RECT rc;
  GetWindowRect(hwnd, &rc);
  ClientToScreen(hwnd, &p);
  gDrag = Drag{true, p, POINT{rc.left, rc.top}};
  SetCapture(hwnd);
}

void DragTo(HWND hwnd, POINT p) {
  ClientToScreen(hwnd, &p);
  SetWindowPos(hwnd, nullptr, gDrag.window.x + p.x - gDrag.cursor.x, gDrag.window.y + p.y - gDrag.cursor.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Click(const Scene& scene, Unit unit) {
  switch (scene[unit].kind) {
    case Kind::ButtonEx: rt::RaiseEvent(unit, rt::event::kClicked); break;
    case Kind::ChoiceboxEx: {
      // The box ticks itself; no handler is told.
      const int32_t ticked = rt::ReadUnitProperty(rt::Window::Wizard, unit, ChoiceboxEx::kTicked).Int();
      rt::WriteUnitProperty(rt::Window::Wizard, unit, ChoiceboxEx::kTicked, ticked ? 0 : 1);
      break;
    }
    default: break;
  }
}

}  // namespace

InputState& Input() { return gInput; }

void OnMouseMove(HWND hwnd, POINT p) {
  RepaintIfChanged mark;
  TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd, 0};
  TrackMouseEvent(&track);
  if (gDrag.active) {
    DragTo(hwnd, p);
    return;
  }
  const Scene scene = SceneOf(hwnd);
  if (gInput.pressed != Unit::Window && gInput.pressed == gInput.focused && EditFocused(scene)) {
    EditDragTo(scene, gInput.pressed, p);
    RestartBlink(hwnd);
  }
  UpdateHover(scene, p);
}

void OnMouseLeave(HWND) {
  // While a press holds the mouse, moves outside still arrive.
  if (gDrag.active || gInput.pressed != Unit::Window || gInput.captionPressed != CaptionButton::None) return;
  RepaintIfChanged mark;
  gInput.captionHot = CaptionButton::None;
  SetHovered(Unit::Window, POINT{-1, -1});
}

void OnLeftDown(HWND hwnd, POINT p) {
  RepaintIfChanged mark;
  gInput.heldClick = Unit::Window;  // a new press drops a kept click
  const Scene scene = SceneOf(hwnd);
  UpdateHover(scene, p);
  const Unit unit = UnitAt(scene, p);
  const CaptionButton button = CaptionButtonUnder(scene, unit, p);
  if (button != CaptionButton::None && Enabled(scene[unit])) {
    gInput.captionPressed = button;
    SetCapture(hwnd);
    return;
  }
  if (unit != Unit::Window && TakesPress(scene[unit])) {
    gInput.pressed = unit;
    SetCapture(hwnd);
    const bool edit = scene[unit].kind == Kind::EditboxEx;
    FocusUnit(hwnd, edit ? unit : Unit::Window);
    if (edit) EditPress(scene, unit, p, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
    return;
  }
  FocusUnit(hwnd, Unit::Window);
  StartDrag(hwnd, p);
}

void OnLeftUp(HWND hwnd, POINT p) {
  RepaintIfChanged mark;
  const bool dragged = gDrag.active;
  const CaptionButton button = gInput.captionPressed;
  const Unit pressed = gInput.pressed;
  gDrag.active = false;
  gInput.captionPressed = CaptionButton::None;
  gInput.pressed = Unit::Window;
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
  if (pressed == Unit::Window || unit != pressed) return;
  if (Enabled(scene[unit])) Click(scene, unit);
  else gInput.heldClick = unit;
}

void OnRightUp(HWND hwnd, POINT p) {
  const Scene scene = SceneOf(hwnd);
  const Unit unit = UnitAt(scene, p);
  if (unit == Unit::Window || scene[unit].kind != Kind::EditboxEx || !Enabled(scene[unit])) return;
  FocusUnit(hwnd, unit);
  rt::MarkForRepaint();  // the focus shows while the menu is open
  ClientToScreen(hwnd, &p);
  EditMenu(hwnd, scene, unit, p);
  RestartBlink(hwnd);
  rt::MarkForRepaint();
}

void OnCaptureLost(HWND) {
  RepaintIfChanged mark;
  gDrag.active = false;
  gInput.captionPressed = CaptionButton::None;
  gInput.pressed = Unit::Window;
}

void OnButtonEnabled(HWND hwnd, Unit unit) {
  if (gInput.heldClick == unit) PostMessageW(hwnd, kHeldClickMessage, 0, 0);
}

void OnHeldClick(HWND hwnd) {
  RepaintIfChanged mark;
  const Unit unit = gInput.heldClick;
  gInput.heldClick = Unit::Window;
  if (unit == Unit::Window) return;
  const Scene scene = SceneOf(hwnd);
  if (Enabled(scene[unit])) Click(scene, unit);
}

bool OnKeyDown(HWND hwnd, WPARAM key) {
  const Scene scene = SceneOf(hwnd);
  if (!EditFocused(scene)) return false;
  const bool ctrl = GetKeyState(VK_CONTROL) & 0x8000, shift = GetKeyState(VK_SHIFT) & 0x8000;
  if (key == VK_APPS) {
    POINT at = EditCaretPoint(scene, gInput.focused);
    ClientToScreen(hwnd, &at);
    EditMenu(hwnd, scene, gInput.focused, at);
  } else {
    EditKey(hwnd, scene, gInput.focused, key, ctrl, shift);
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
  gInput.active = gained;
  if (gained && gInput.focused != Unit::Window) RestartBlink(hwnd);
  else KillTimer(hwnd, kCaretBlinkTimer);
}

void OnCaretBlink(HWND hwnd) {
  RepaintIfChanged mark;
  if (gInput.focused == Unit::Window || !gInput.active) {
    KillTimer(hwnd, kCaretBlinkTimer);
    return;
  }
  gInput.caretOn = !gInput.caretOn;
}

HCURSOR PointerAt(HWND hwnd, POINT p) {
  const Scene scene = SceneOf(hwnd);
  const Unit unit = UnitAt(scene, p);
  if (unit != Unit::Window && scene[unit].kind == Kind::EditboxEx && Enabled(scene[unit]))
    return LoadCursorA(nullptr, IDC_IBEAM);
  return nullptr;
}

}  // namespace kit
