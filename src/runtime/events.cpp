#include "runtime/events.h"

#include <atomic>

#include "runtime/definition.h"

namespace rt {
namespace {

std::atomic<int> gSuppression{0};

}  // namespace

void RaiseSuppression() { ++gSuppression; }
void LowerSuppression() { --gSuppression; }

bool RaiseEvent(Unit unit, int event, int32_t a, int32_t b) {
  if (gSuppression > 0) return false;
  for (const Binding& binding : StoredWindowDefinition().bindings) {
    if (binding.unit != unit || binding.event != event) continue;
    if (binding.handler.plain) binding.handler.plain();
    else binding.handler.withArgs(a, b);
    return true;
  }
  return false;
}

}  // namespace rt
