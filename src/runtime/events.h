// Event delivery: from the kit or the runtime to the handler bound in the
// window definition, always on the window's thread.
#pragma once

#include <cstdint>

#include "runtime/unit.h"
#include "runtime/window_def.h"

namespace rt {

// Calls the bound handler at once, unless events are suppressed. Returns
// whether a handler ran.
bool RaiseEvent(Unit unit, int event, int32_t a = 0, int32_t b = 0);

// While the count is above 0 (building, rebuilding, ending) events are
// dropped, not kept.
void RaiseSuppression();
void LowerSuppression();

// The bindings events are delivered by; InitRuntime hands them over.
void UseBindings(const std::vector<Binding>& bindings);

namespace testing {
// Runs handler instead of the bound one (a null handler: nothing runs, but
// the event counts as bound).
void OverrideBinding(Unit unit, int event, Handler handler);
void ClearBindingOverrides();
}  // namespace testing

}  // namespace rt
