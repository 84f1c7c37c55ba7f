// Event delivery: from the kit or the runtime to the handler bound in the
// window definition, always on the window's thread.
#pragma once

#include <cstdint>

#include "wizard/units.h"

namespace rt {

// Calls the bound handler at once, unless events are suppressed. Returns
// whether a handler ran.
bool RaiseEvent(Unit unit, int event, int32_t a = 0, int32_t b = 0);

// While the count is above 0 (building, rebuilding, ending) events are
// dropped, not kept.
void RaiseSuppression();
void LowerSuppression();

}  // namespace rt
