// What each kind stores for a written value: its range rules.
#pragma once

#include "runtime/value.h"
#include "kit/kinds.h"

namespace rt {
struct UnitRecord;
}

namespace kit {

// The value a write of v to property index of unit r leaves stored.
rt::Value StoredValue(const rt::UnitRecord& r, int index, const rt::Value& v);

// Whether a change of the property changes how the unit itself looks
// (places and alphas only move or blend its cached drawing).
bool ChangesLook(Kind kind, int index);

}  // namespace kit
