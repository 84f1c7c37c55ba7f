// Seams for tests: watching every property write.
#pragma once

#include <functional>

#include "runtime/value.h"
#include "wizard/units.h"

namespace rt::testing {

// Called on the writing thread for every WriteUnitProperty call, with the
// value as written (before any range rule). Set it only while no other
// thread writes.
using WriteObserver = std::function<void(Unit unit, int index, const Value& written)>;
void SetWriteObserver(WriteObserver observer);

}  // namespace rt::testing
