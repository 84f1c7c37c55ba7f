#include "runtime/events.h"

#include <atomic>
#include <vector>

#include "runtime/definition.h"
#include "runtime/testing.h"

namespace rt {
namespace {

std::atomic<int> gSuppression{0};
std::vector<Binding> gOverrides;

}  // namespace

void RaiseSuppression() { ++gSuppression; }
void LowerSuppression() { --gSuppression; }

bool RaiseEvent(Unit unit, int event, int32_t a, int32_t b) {
  if (gSuppression > 0) return false;
  const std::vector<Binding>* lists[] = {&gOverrides, &StoredWindowDefinition().bindings};
  for (const std::vector<Binding>* bindings : lists) {
    for (const Binding& binding : *bindings) {
      if (binding.unit != unit || binding.event != event) continue;
      if (binding.handler.plain) binding.handler.plain();
      else if (binding.handler.withArgs) binding.handler.withArgs(a, b);
      return true;
    }
  }
  return false;
}

namespace testing {
void OverrideBinding(Unit unit, int event, Handler handler) {
  for (Binding& binding : gOverrides) {
    if (binding.unit == unit && binding.event == event) {
      binding.handler = handler;
      return;
    }
  }
  gOverrides.push_back(Binding{unit, event, handler});
}
void ClearBindingOverrides() { gOverrides.clear(); }
}  // namespace testing

}  // namespace rt
