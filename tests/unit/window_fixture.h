// A fresh wizard window for each test, built on the test's main thread,
// which thereby is the window's thread.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "runtime/events.h"
#include "runtime/kinds.h"
#include "runtime/program.h"
#include "runtime/properties.h"
#include "runtime/threads.h"
#include "wizard/program_start.h"
#include "wizard/units.h"

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool started = (InitWizardRuntime(), true);
    (void)started;
    rt::testing::RebuildWindow();
  }
  void TearDown() override {
    rt::testing::SetWriteObserver(nullptr);
    rt::testing::ClearBindingOverrides();
  }

  static int32_t Int(Unit unit, int index) { return rt::ReadUnitProperty(rt::Window::Wizard, unit, index).Int(); }
  static std::string Text(Unit unit, int index) {
    return rt::ReadUnitProperty(rt::Window::Wizard, unit, index).Text();
  }
  static void Write(Unit unit, int index, const rt::Value& v) {
    rt::WriteUnitProperty(rt::Window::Wizard, unit, index, v);
  }

  // Every integer written to (unit, index) while the fixture watches.
  std::vector<int32_t>& Watch(Unit unit, int index) {
    rt::testing::SetWriteObserver([this, unit, index](Unit u, int i, const rt::Value& v) {
      if (u == unit && i == index) writes_.push_back(v.Int());
    });
    return writes_;
  }

  // Pumps the window's thread until done() or about ten seconds have passed.
  template <typename Done>
  static bool PumpUntil(Done done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
      rt::ProcessPendingEvents();
      rt::SleepMs(2);
    }
    return done();
  }

 private:
  std::vector<int32_t> writes_;
};

// The sequence from, from + step, ... up to and including to.
inline std::vector<int32_t> Range(int32_t from, int32_t to, int32_t step) {
  std::vector<int32_t> values;
  for (int32_t v = from; step > 0 ? v <= to : v >= to; v += step) values.push_back(v);
  return values;
}
