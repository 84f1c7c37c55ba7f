// Reading and writing unit properties, from any thread.
#pragma once

#include <cstdint>
#include <functional>

#include "runtime/unit.h"
#include "runtime/value.h"

namespace rt {

// The program has one window; calls still name it so a unit is always
// addressed as window + unit + index.
enum class Window { Wizard };

Value ReadUnitProperty(Window window, Unit unit, int index);
void WriteUnitProperty(Window window, Unit unit, int index, const Value& value);

// Carries out a worker's write on the window's thread; the runtime's
// hidden window calls it with the request the worker posted.
void CarryOutWriteRequest(uintptr_t request);

namespace testing {
// Called on the writing thread for every WriteUnitProperty call, with the
// value as written (before any range rule). Set it only while no other
// thread writes.
using WriteObserver = std::function<void(Unit unit, int index, const Value& written)>;
void SetWriteObserver(WriteObserver observer);
}  // namespace testing

}  // namespace rt
