// Every timer on the program's window, by id: the kit's own two, and one
// per timer unit.
#pragma once

#include <windows.h>

#include "runtime/unit.h"

namespace rt {

constexpr UINT_PTR kRepaintTimer = 1000;     // the kit's 10 ms repaint tick
constexpr UINT_PTR kCaretBlinkTimer = 1001;  // the edit box's caret

// A timer unit's id is its unit + 1: below the kit's ids for any window of
// fewer than 999 units.
constexpr UINT_PTR UnitTimerId(Unit unit) { return UINT_PTR(unit) + 1; }
constexpr Unit UnitOfTimer(UINT_PTR id) { return Unit(int(id) - 1); }

}  // namespace rt
