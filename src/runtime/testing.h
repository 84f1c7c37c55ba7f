// Seams for tests: watching every property write, replacing bindings,
// building the window without running its handlers.
#pragma once

#include <functional>

#include "runtime/definition.h"
#include "runtime/value.h"
#include "wizard/units.h"

namespace rt::testing {

// Called on the writing thread for every WriteUnitProperty call, with the
// value as written (before any range rule). Set it only while no other
// thread writes.
using WriteObserver = std::function<void(Unit unit, int index, const Value& written)>;
void SetWriteObserver(WriteObserver observer);

// Runs handler instead of the bound one (a null handler: nothing runs, but
// the event counts as bound).
void OverrideBinding(Unit unit, int event, Handler handler);
void ClearBindingOverrides();

// While set, StartThread fails as when the system has no room for a thread.
void FailThreadStarts(bool fail);

// Replaces timeBeginPeriod and timeEndPeriod for the timer resolution
// request; forgets any request made. Window's thread, before start-up.
using TimerPeriodCall = unsigned(__stdcall*)(unsigned periodMs);
void SetTimerPeriodCalls(TimerPeriodCall begin, TimerPeriodCall end);

// Builds the wizard window afresh, every unit at its initial values, without
// raising its created event. Runs InitRuntime on first use.
void RebuildWindow();

}  // namespace rt::testing
