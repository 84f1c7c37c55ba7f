#include "wizard/step_loop.h"

#include "runtime/properties.h"
#include "runtime/threads.h"

using rt::ReadUnitProperty;
using rt::Window;

void RunStepLoop(const StepLoop& loop, void (*alongside)()) {
  for (;;) {
    const int32_t tested = ReadUnitProperty(Window::Wizard, loop.unit, loop.index).Int();
    if (loop.passed == Passed::Above ? tested > loop.bound : tested < loop.bound) return;
    const int32_t base = ReadUnitProperty(Window::Wizard, loop.unit, loop.index).Int();
    rt::WriteUnitProperty(Window::Wizard, loop.unit, loop.index, base + loop.step);
    if (alongside) alongside();
    rt::SleepMs(loop.sleepMs);
    rt::ProcessPendingEvents();
  }
}
