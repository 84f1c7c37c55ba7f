#include "wizard/progress_timers.h"

#include "runtime/kinds.h"
#include "runtime/properties.h"
#include "runtime/threads.h"
#include "wizard/animations.h"
#include "wizard/closing.h"
#include "wizard/units.h"

using rt::Window;
using rt::WriteUnitProperty;

int32_t gDotCounter = 0;

namespace {

constexpr char kInstalling[] = "正在安装";
constexpr char kInstallingOneDot[] = "正在安装.";

void StartProgressAndInstall() {
  StartProgressClimb();
  WriteUnitProperty(Window::Wizard, Unit::时钟3, Timer::kPeriod, 100);
  rt::ProcessPendingEvents();
}

}  // namespace

std::string RepeatDots(int32_t n) {
  std::string dots;
  for (int32_t i = 1; i <= n; ++i) dots += ".";
  return dots;
}

void OnStartTimer() {
  // The closing fade pumps; the install must not start inside it.
  if (ClosingBegun()) return;
  WriteUnitProperty(Window::Wizard, Unit::时钟1, Timer::kPeriod, 0);
  StartProgressAndInstall();
}

void OnDotsTimer() {
  WriteUnitProperty(Window::Wizard, Unit::时钟2, Timer::kPeriod, 0);
  const int32_t n = gDotCounter;
  if (n > 6) {
    WriteUnitProperty(Window::Wizard, Unit::标签EX4, LabelEx::kCaption, kInstallingOneDot);
    gDotCounter = 2;
  } else {
    WriteUnitProperty(Window::Wizard, Unit::标签EX4, LabelEx::kCaption, kInstalling + RepeatDots(n));
    gDotCounter = n + 1;
  }
  WriteUnitProperty(Window::Wizard, Unit::时钟2, Timer::kPeriod, 400);
}
