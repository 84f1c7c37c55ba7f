// The loop every animation runs: read the property, leave once the value
// read has passed the bound, read it again and write that value plus the
// step, sleep, pump. Its only state is the property itself.
#pragma once

#include "wizard/units.h"

enum class Passed { Above, Below };  // leave when value > bound / value < bound

struct StepLoop {
  Unit unit;
  int index;
  int step;
  Passed passed;
  int bound;
  int sleepMs;
};

// alongside, when given, runs after each step's write (the closing fade
// lowers the finish button with the window).
void RunStepLoop(const StepLoop& loop, void (*alongside)() = nullptr);
