// Unit properties: range rules, copies, threads, timers and event delivery.
#include <windows.h>

#include <atomic>

#include "runtime/store.h"
#include "window_fixture.h"

namespace {

using PropertiesTest = WindowTest;

struct RangeCase {
  Unit unit;
  int index;
  int32_t written;
  int32_t stored;
};

TEST_F(PropertiesTest, WrittenValuesFollowTheKindsRangeRules) {
  const RangeCase cases[] = {
      {Unit::标签EX1, LabelEx::kAlpha, 256, 255},
      {Unit::标签EX1, LabelEx::kAlpha, -1, -1},
      {Unit::标签EX1, LabelEx::kAlpha, -2, 255},
      {Unit::按钮EX3, ButtonEx::kAlpha, 100, 100},
      {Unit::窗口EX1, WindowEx::kContentAlpha, 300, 255},
      {Unit::进度条EX1, ProgressbarEx::kPosition, 101, 100},
      {Unit::进度条EX1, ProgressbarEx::kPosition, -5, 0},
      {Unit::进度条EX1, ProgressbarEx::kAlpha, -7, 255},
      {Unit::分组框EX1, prop::kLeft, 40000, 32627},
      {Unit::分组框EX1, prop::kLeft, -40000, -32627},
      {Unit::标签EX1, prop::kTop, 150, 150},
      {Unit::选择框EX2, ChoiceboxEx::kTicked, 7, 1},
      {Unit::按钮EX1, ButtonEx::kDisabled, -3, 1},
  };
  for (const RangeCase& c : cases) {
    Write(c.unit, c.index, c.written);
    EXPECT_EQ(Int(c.unit, c.index), c.stored) << "unit " << int(c.unit) << " index " << c.index << " wrote " << c.written;
  }
  Write(Unit::时钟2, Timer::kPeriod, -5);
  EXPECT_EQ(Int(Unit::时钟2, Timer::kPeriod), 0);
}

TEST_F(PropertiesTest, WritingTheStoredAlphaAgainCausesNoRepaint) {
  Write(Unit::标签EX4, LabelEx::kAlpha, 90);
  rt::TakeRepaintMark();
  Write(Unit::标签EX4, LabelEx::kAlpha, 90);
  EXPECT_FALSE(rt::TakeRepaintMark());
  Write(Unit::标签EX4, LabelEx::kAlpha, 91);
  EXPECT_TRUE(rt::TakeRepaintMark());
}

TEST_F(PropertiesTest, TextsAreCopiedInAndOut) {
  std::string caption = "正在安装..";
  Write(Unit::标签EX4, LabelEx::kCaption, caption);
  caption.assign(caption.size(), 'x');
  std::string first = Text(Unit::标签EX4, LabelEx::kCaption);
  first[0] = 'y';
  EXPECT_EQ(Text(Unit::标签EX4, LabelEx::kCaption), "正在安装..");
}

TEST_F(PropertiesTest, UnitsHoldTheirInitialValuesWhenBuilt) {
  EXPECT_EQ(Text(Unit::按钮EX1, ButtonEx::kCaption), "下一步");
  EXPECT_EQ(Int(Unit::按钮EX1, ButtonEx::kDisabled), 0);
  EXPECT_EQ(Int(Unit::按钮EX3, ButtonEx::kVisible), 0);
  EXPECT_EQ(Int(Unit::按钮EX3, ButtonEx::kAlpha), 0);
  EXPECT_EQ(Int(Unit::标签EX4, LabelEx::kAlpha), 0);
  EXPECT_EQ(Int(Unit::选择框EX1, ChoiceboxEx::kTicked), 0);
  EXPECT_EQ(Int(Unit::选择框EX2, ChoiceboxEx::kTicked), 1);
  EXPECT_EQ(Int(Unit::选择框EX3, ChoiceboxEx::kTicked), 1);
  EXPECT_EQ(Int(Unit::进度条EX1, ProgressbarEx::kPosition), 0);
  EXPECT_EQ(Text(Unit::编辑框EX1, EditboxEx::kContent), "");
  EXPECT_EQ(Int(Unit::窗口EX1, WindowEx::kLayeredMode), 1);
  EXPECT_EQ(Int(Unit::窗口EX1, WindowEx::kContentAlpha), 0);
  for (Unit timer : {Unit::时钟1, Unit::时钟2, Unit::时钟3}) EXPECT_EQ(Int(timer, Timer::kPeriod), 0);
  EXPECT_EQ(Int(Unit::标签EX1, prop::kTop), 51);
  EXPECT_EQ(Int(Unit::分组框EX1, prop::kLeft), -629);
}

std::atomic<bool> gWorkerWrote{false};

void MovePanelFromWorker() {
  rt::WriteUnitProperty(rt::Window::Wizard, Unit::分组框EX2, prop::kLeft, 17);
  gWorkerWrote = true;
}

TEST_F(PropertiesTest, AWorkersMoveWaitsForTheWindowsThread) {
  gWorkerWrote = false;
  ASSERT_TRUE(rt::StartThread(MovePanelFromWorker));
  // The window's thread handles no message while it sleeps.
  rt::SleepMs(500);
  EXPECT_FALSE(gWorkerWrote);
  EXPECT_EQ(Int(Unit::分组框EX2, prop::kLeft), -223);
  EXPECT_TRUE(PumpUntil([] { return gWorkerWrote.load(); }));
  EXPECT_EQ(Int(Unit::分组框EX2, prop::kLeft), 17);
}

HANDLE gMovesDone = nullptr;

void MovePanelAHundredTimes() {
  for (int left = 0; left < 100; ++left) {
    rt::WriteUnitProperty(rt::Window::Wizard, Unit::分组框EX2, prop::kLeft, left);
  }
  SetEvent(gMovesDone);
}

TEST_F(PropertiesTest, AWorkersMovesWhileTheWindowsThreadWaitsNeedNotWakeIt) {
  gMovesDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ASSERT_TRUE(rt::StartThread(MovePanelAHundredTimes));
  // Waits as the message loop does, counting the write requests that woke
  // it; a move that came while it dispatched (a repaint) still asks.
  int requests = 0;
  while (rt::WaitForMessages(1, &gMovesDone) != WAIT_OBJECT_0) {
    MSG msg;
    if (PeekMessageW(&msg, rt::RuntimeHwnd(), rt::WM_APP_WRITE_PROPERTY, rt::WM_APP_WRITE_PROPERTY, PM_NOREMOVE))
      ++requests;
    rt::ProcessPendingEvents();
  }
  EXPECT_LT(requests, 50);
  EXPECT_EQ(Int(Unit::分组框EX2, prop::kLeft), 99);
  CloseHandle(gMovesDone);
}

bool gCloseHandled = false;

TEST_F(PropertiesTest, TheMessageLoopDispatchesWhatWaitsThenEndsAtAQuitMessage) {
  gCloseHandled = false;
  rt::testing::OverrideBinding(rt::kWindowUnit, rt::event::kMayClose, rt::Handler{[] { gCloseHandled = true; }});
  PostMessageW(rt::WizardHwnd(), WM_CLOSE, 0, 0);
  PostQuitMessage(0);
  rt::RunMessageLoop();
  EXPECT_TRUE(gCloseHandled);
}

std::atomic<int> gTicks{0};
std::atomic<DWORD> gTickThread{0};
std::atomic<bool> gArmerDone{false};

void CountTick() {
  ++gTicks;
  gTickThread = GetCurrentThreadId();
}

void ArmStartTimerAndEnd() {
  rt::WriteUnitProperty(rt::Window::Wizard, Unit::时钟1, Timer::kPeriod, 10);
  gArmerDone = true;
}

TEST_F(PropertiesTest, ATimerArmedByAnEndedWorkerTicksOnTheWindowsThread) {
  gTicks = 0;
  gArmerDone = false;
  rt::testing::OverrideBinding(Unit::时钟1, rt::event::kTick, CountTick);
  ASSERT_TRUE(rt::StartThread(ArmStartTimerAndEnd));
  ASSERT_TRUE(PumpUntil([] { return gArmerDone && gTicks >= 2; }));
  EXPECT_EQ(gTickThread.load(), GetCurrentThreadId());
  Write(Unit::时钟1, Timer::kPeriod, 0);
  rt::SleepMs(50);
  const int ticks = gTicks;
  rt::ProcessPendingEvents();
  EXPECT_EQ(gTicks, ticks) << "a stopped timer ticked";
}

TEST_F(PropertiesTest, RewritingATimersPeriodKeepsItsCountdown) {
  gTicks = 0;
  rt::testing::OverrideBinding(Unit::时钟2, rt::event::kTick, CountTick);
  Write(Unit::时钟2, Timer::kPeriod, 150);
  // Rewriting the same period every 20 ms must not keep pushing the tick away.
  EXPECT_TRUE(PumpUntil([] {
    rt::WriteUnitProperty(rt::Window::Wizard, Unit::时钟2, Timer::kPeriod, 150);
    return gTicks > 0;
  }));
  Write(Unit::时钟2, Timer::kPeriod, 0);
}

TEST_F(PropertiesTest, PumpingOnAWorkerThreadAndNegativeSleepsReturnAtOnce) {
  static std::atomic<bool> done{false};
  done = false;
  rt::StartThread([] {
    rt::ProcessPendingEvents();
    rt::SleepMs(-5);
    done = true;
  });
  EXPECT_TRUE(PumpUntil([] { return done.load(); }));
}

}  // namespace
