// What a write to a unit property stores, what it changes and where it must
// run, read from the unit's kind row.
#pragma once

#include "runtime/kinds.h"
#include "runtime/value.h"

namespace rt {

struct UnitRecord;

// The value a write of v to property index of unit r leaves stored.
Value StoredValue(const UnitRecord& r, int index, const Value& v);

// Whether a change of the property changes how the unit itself looks
// (places and alphas only move or blend its cached drawing).
bool ChangesLook(Kind kind, int index);

// Writes the runtime serves itself, and the ones that switch the window or
// a timer, are carried out by the window's thread.
bool NeedsWindowThread(Kind kind, int index);

}  // namespace rt
