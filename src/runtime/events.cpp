#include "runtime/events.h"

#include <atomic>
#include <vector>

namespace rt {
namespace {

std::atomic<int> gSuppression{0};
std::vector<Binding> gOverrides;
const std::vector<Binding>* gBindings = nullptr;

}  // namespace

void UseBindings(const std::vector<Binding>& bindings) { gBindings = &bindings; }

void RaiseSuppression() { ++gSuppression; }
void LowerSuppression() { --gSuppression; }

bool RaiseEvent(Unit unit, int event, int32_t a, int32_t b) {
  if (gSuppression > 0) return false;
  const std::vector<Binding>* lists[] = {&gOverrides, gBindings};
  for (const std::vector<Binding>* bindings : lists) {
    if (!bindings) continue;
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
