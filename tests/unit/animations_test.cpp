// The animations' write sequences, run on the window's thread so every
// write is seen in order.
#include <atomic>

#include "wizard/animations.h"
#include "wizard/step_loop.h"
#include "window_fixture.h"

namespace {

using AnimationsTest = WindowTest;

struct SlideCase {
  const char* name;
  void (*routine)();
  Unit unit;
  int32_t start;
  int32_t first, last, step;
};

TEST_F(AnimationsTest, SlidesWriteEveryStepUpToOneBeyondTheBound) {
  const SlideCase cases[] = {
      {"path panel in", SlideInPathPanel, Unit::分组框EX1, -629, -625, 3, 4},
      {"rules panel in", SlideInRulesPanel, Unit::分组框EX2, -223, -219, 17, 4},
      {"desktop option in", SlideInDesktopOption, Unit::选择框EX2, -223, -219, 17, 4},
      {"start menu option in", SlideInStartMenuOption, Unit::选择框EX3, -223, -219, 17, 4},
      {"path panel out", SlideOutPathPanel, Unit::分组框EX1, 3, 7, 643, 4},
      {"rules panel out", SlideOutRulesPanel, Unit::分组框EX2, 17, 13, -227, -4},
      {"desktop option out", SlideOutDesktopOption, Unit::选择框EX2, 17, 13, -227, -4},
      {"start menu option out", SlideOutStartMenuOption, Unit::选择框EX3, 17, 13, -227, -4},
  };
  for (const SlideCase& c : cases) {
    Write(c.unit, prop::kLeft, c.start);
    std::vector<int32_t>& writes = Watch(c.unit, prop::kLeft);
    writes.clear();
    c.routine();
    EXPECT_EQ(writes, Range(c.first, c.last, c.step)) << c.name;
    EXPECT_EQ(Int(c.unit, prop::kLeft), c.last) << c.name;
  }
  EXPECT_EQ(Range(-625, 3, 4).size(), 158u);
  EXPECT_EQ(Range(7, 643, 4).size(), 160u);
  EXPECT_EQ(Range(13, -227, -4).size(), 61u);
}

TEST_F(AnimationsTest, APanelCarriesItsUnitsWithoutChangingTheirPlaces) {
  SlideInPathPanel();
  EXPECT_EQ(Int(Unit::编辑框EX1, prop::kLeft), 80);
  EXPECT_EQ(Int(Unit::按钮EX2, prop::kLeft), 571);
  EXPECT_EQ(Int(Unit::标签EX2, prop::kLeft), -16);
}

struct FadeCase {
  const char* name;
  void (*routine)();
  Unit unit;
  int index;
  int32_t start;
  std::vector<int32_t> writes;
};

TEST_F(AnimationsTest, FadesAndTheClimbWriteEachValueOnceInOrder) {
  const FadeCase cases[] = {
      {"installing caption in", FadeInInstallingCaption, Unit::标签EX4, LabelEx::kAlpha, 0, Range(1, 255, 1)},
      {"installing caption out", FadeOutInstallingCaption, Unit::标签EX4, LabelEx::kAlpha, 255, Range(254, 0, -1)},
      {"progress bar out", FadeOutProgressBar, Unit::进度条EX1, ProgressbarEx::kAlpha, 255, Range(254, 0, -1)},
      {"finish button in", ShowFinishButton, Unit::按钮EX3, ButtonEx::kAlpha, 0, Range(1, 255, 1)},
      {"progress climb", ClimbProgress, Unit::进度条EX1, ProgressbarEx::kPosition, 0, Range(1, 90, 1)},
      {"fade-in already done", FadeInInstallingCaption, Unit::标签EX4, LabelEx::kAlpha, 255, {}},
      {"fade-out already done", FadeOutProgressBar, Unit::进度条EX1, ProgressbarEx::kAlpha, 0, {}},
      {"climb already done", ClimbProgress, Unit::进度条EX1, ProgressbarEx::kPosition, 100, {}},
  };
  for (const FadeCase& c : cases) {
    Write(c.unit, c.index, c.start);
    std::vector<int32_t>& writes = Watch(c.unit, c.index);
    writes.clear();
    c.routine();
    EXPECT_EQ(writes, c.writes) << c.name;
  }
  EXPECT_EQ(Int(Unit::按钮EX3, ButtonEx::kVisible), 1);
}

TEST_F(AnimationsTest, ASlideInOnItsEndPlaceWritesNothing) {
  Write(Unit::分组框EX2, prop::kLeft, 17);
  std::vector<int32_t>& writes = Watch(Unit::分组框EX2, prop::kLeft);
  SlideInRulesPanel();
  EXPECT_TRUE(writes.empty());
}

TEST_F(AnimationsTest, ALeftOfExactlyTheBoundStillMoves) {
  Write(Unit::分组框EX2, prop::kLeft, 15);
  std::vector<int32_t>& writes = Watch(Unit::分组框EX2, prop::kLeft);
  SlideInRulesPanel();
  EXPECT_EQ(writes, std::vector<int32_t>{19});
}

int gSteps = 0;
void JumpToAHundredAfterTenSteps() {
  if (++gSteps == 10) rt::WriteUnitProperty(rt::Window::Wizard, Unit::标签EX4, LabelEx::kAlpha, 100);
}

TEST_F(AnimationsTest, AnotherWritersChangeIsPickedUpAtTheNextRead) {
  gSteps = 0;
  std::vector<int32_t>& writes = Watch(Unit::标签EX4, LabelEx::kAlpha);
  RunStepLoop({Unit::标签EX4, LabelEx::kAlpha, +1, Passed::Above, 254, 0}, JumpToAHundredAfterTenSteps);
  ASSERT_GT(writes.size(), 12u);
  EXPECT_EQ(writes[9], 10);
  EXPECT_EQ(writes[10], 100);  // the other writer's value
  EXPECT_EQ(writes[11], 101);
  EXPECT_EQ(writes.back(), 255);
}

TEST_F(AnimationsTest, TheSloganSwapArmsTheStartTimerOnlyOnceTheSloganIsOpaque) {
  int32_t alphaWhenArmed = -100, alphaWhenSloganWritten = -100;
  rt::testing::SetWriteObserver([&](Unit u, int i, const rt::Value&) {
    if (u == Unit::时钟1 && i == Timer::kPeriod) alphaWhenArmed = Int(Unit::标签EX1, LabelEx::kAlpha);
    if (u == Unit::标签EX1 && i == LabelEx::kCaption) alphaWhenSloganWritten = Int(Unit::标签EX1, LabelEx::kAlpha);
  });
  SwapWelcomeForSlogan();
  EXPECT_EQ(alphaWhenArmed, 255);
  EXPECT_EQ(alphaWhenSloganWritten, 0);
  EXPECT_EQ(Text(Unit::标签EX1, LabelEx::kCaption), "一键美化  随心所欲");
  EXPECT_EQ(Int(Unit::时钟1, Timer::kPeriod), 10);
  Write(Unit::时钟1, Timer::kPeriod, 0);
}

TEST_F(AnimationsTest, SlideOutsStartedBeforeTheSlideInsEndStillEndOffThePage) {
  StartSlideIns();
  StartSlideOuts();
  EXPECT_TRUE(PumpUntil([] {
    return rt::ReadUnitProperty(rt::Window::Wizard, Unit::分组框EX1, prop::kLeft).Int() == 643 &&
           rt::ReadUnitProperty(rt::Window::Wizard, Unit::分组框EX2, prop::kLeft).Int() == -227 &&
           rt::ReadUnitProperty(rt::Window::Wizard, Unit::选择框EX2, prop::kLeft).Int() == -227 &&
           rt::ReadUnitProperty(rt::Window::Wizard, Unit::选择框EX3, prop::kLeft).Int() == -227;
  }));
  // Nothing moves them on afterwards.
  for (int i = 0; i < 20; ++i) {
    rt::ProcessPendingEvents();
    rt::SleepMs(5);
  }
  EXPECT_EQ(Int(Unit::分组框EX1, prop::kLeft), 643);
  EXPECT_EQ(Int(Unit::选择框EX3, prop::kLeft), -227);
}

}  // namespace
