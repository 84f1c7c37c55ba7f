// The kit's input state, and the part of it that each unit's look depends
// on: a unit's cached drawing stays valid while its record and its look
// are unchanged.
#pragma once

#include "runtime/store.h"

namespace kit {

enum class CaptionButton { None, Minimize, Close };

struct InputState {
  Unit hovered = rt::kWindowUnit;  // the unit under the mouse; the window unit: none
  Unit pressed = rt::kWindowUnit;  // the unit that got the left press
  Unit focused = rt::kWindowUnit;  // the unit that takes the keys
  bool active = false;          // the window has the keyboard
  bool caretOn = true;          // the caret's blink phase
  CaptionButton captionHot = CaptionButton::None;
  CaptionButton captionPressed = CaptionButton::None;
  Unit heldClick = rt::kWindowUnit;  // a unit released on while disabled: clicked once enabled
  // Edit box: caret and selection anchor in UTF-16 units of its content,
  // and how far its text is scrolled left, in pixels.
  int caret = 0;
  int anchor = 0;
  int scroll = 0;

  bool operator==(const InputState& o) const;
  bool operator!=(const InputState& o) const { return !(*this == o); }
};

struct UnitLook {
  bool enabled = true;  // the kind's own disabled flag is off
  bool hot = false;   // under the mouse
  bool down = false;  // pressed and under the mouse
  bool focused = false;
  bool caretOn = false;
  CaptionButton captionHot = CaptionButton::None;
  CaptionButton captionDown = CaptionButton::None;
  int caret = 0, anchor = 0, scroll = 0;

  bool operator==(const UnitLook& o) const;
  bool operator!=(const UnitLook& o) const { return !(*this == o); }
};

// Whether the unit takes input: not disabled by either of its flags.
bool Enabled(const rt::UnitRecord& r);

UnitLook LookOf(Unit id, const rt::UnitRecord& r, const InputState& input);

}  // namespace kit
