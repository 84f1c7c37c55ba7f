#include "kit/look.h"

#include <tuple>

namespace kit {

bool InputState::operator==(const InputState& o) const {
  auto key = [](const InputState& s) {
    return std::tie(s.hovered, s.pressed, s.focused, s.active, s.caretOn, s.captionHot, s.captionPressed, s.heldClick,
                    s.caret, s.anchor, s.scroll);
  };
  return key(*this) == key(o);
}

bool UnitLook::operator==(const UnitLook& o) const {
  auto key = [](const UnitLook& l) {
    return std::tie(l.enabled, l.hot, l.down, l.focused, l.caretOn, l.captionHot, l.captionDown, l.caret, l.anchor,
                    l.scroll);
  };
  return key(*this) == key(o);
}

bool Enabled(const rt::UnitRecord& r) {
  const int disabled = RowOf(r.kind).disabled;
  return !r.disabled && (disabled == kNone || r.props[disabled].Int() == 0);
}

UnitLook LookOf(Unit id, const rt::UnitRecord& r, const InputState& in) {
  UnitLook look;
  const KindRow& row = RowOf(r.kind);
  // The skin's disabled picture follows the kind's own flag; the common one
  // only shuts the unit's input, as EnableWindow does a child window's.
  look.enabled = row.disabled == kNone || r.props[row.disabled].Int() == 0;
  if (row.takesKeys) look.scroll = in.scroll;
  if (!Enabled(r)) return look;
  look.hot = in.hovered == id;
  look.down = look.hot && in.pressed == id;
  if (row.hit == Hit::Skin) {
    look.captionHot = in.captionHot;
    // A caption button looks pressed only while the mouse is still on it.
    if (in.captionPressed == in.captionHot) look.captionDown = in.captionPressed;
  } else if (row.takesKeys) {
    if (in.focused == id && in.active) {
      look.focused = true;
      look.caretOn = in.caretOn;
      look.caret = in.caret;
      look.anchor = in.anchor;
    }
  }
  return look;
}

}  // namespace kit
