// The main button's two presses: the caption climb and the slide-ins, then
// the install request; and the window's timer ticks.
#include <windows.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "kit/input.h"
#include "runtime/window.h"
#include "wizard/animations.h"
#include "wizard/install_request.h"
#include "wizard/main_button.h"
#include "wizard/progress_timers.h"
#include "window_fixture.h"

namespace {

using MainButtonTest = WindowTest;

constexpr POINT kMainButton{560, 296};

bool SlidIn() {
  auto left = [](Unit u) { return rt::ReadUnitProperty(rt::Window::Wizard, u, prop::kLeft).Int(); };
  return left(Unit::分组框EX1) == 3 && left(Unit::分组框EX2) == 17 && left(Unit::选择框EX2) == 17 &&
         left(Unit::选择框EX3) == 17;
}

void PostPress(POINT p) {
  PostMessageW(rt::WizardHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  PostMessageW(rt::WizardHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}

TEST_F(MainButtonTest, TheCaptionClimbsBeforeAnySlideInThenTheButtonSaysInstall) {
  Write(Unit::标签EX1, prop::kTop, 150);  // where the opening leaves it
  enum What { Top, Slide, Caption };
  std::mutex lock;
  std::vector<What> order;
  std::vector<int32_t> tops;
  int pathPanelWrites = 0;
  rt::testing::SetWriteObserver([&](Unit u, int i, const rt::Value& v) {
    std::lock_guard<std::mutex> hold(lock);
    if (u == Unit::标签EX1 && i == prop::kTop) {
      order.push_back(Top);
      tops.push_back(v.Int());
      // A press at every step of the climb: handled in its pumps, ignored.
      PostPress(kMainButton);
    } else if (i == prop::kLeft && (u == Unit::分组框EX1 || u == Unit::分组框EX2 || u == Unit::选择框EX2 ||
                                    u == Unit::选择框EX3)) {
      order.push_back(Slide);
      pathPanelWrites += u == Unit::分组框EX1;
    } else if (u == Unit::按钮EX1 && i == ButtonEx::kCaption) {
      order.push_back(Caption);
    }
  });
  OnMainButtonClick();
  ASSERT_TRUE(PumpUntil(SlidIn));
  rt::testing::SetWriteObserver(nullptr);
  EXPECT_EQ(tops, Range(149, 51, -1));
  const auto lastTop = std::find(order.rbegin(), order.rend(), Top).base() - order.begin();
  const auto firstSlide = std::find(order.begin(), order.end(), Slide) - order.begin();
  const auto caption = std::find(order.begin(), order.end(), Caption) - order.begin();
  EXPECT_EQ(lastTop, std::ptrdiff_t(tops.size()));
  EXPECT_LE(lastTop, firstSlide);
  EXPECT_LE(lastTop, caption);
  ASSERT_LT(size_t(caption), order.size());
  EXPECT_EQ(std::count(order.begin(), order.end(), Caption), 1);
  EXPECT_EQ(Text(Unit::按钮EX1, ButtonEx::kCaption), "安装");
  // One set of slide-ins: the path panel steps from -629 to 3 once.
  EXPECT_EQ(pathPanelWrites, 158);
}

// The second page, ready for a press of "安装" that is accepted: the
// agreement ticked, the desktop option not, a usable folder.
class InstallRequestTest : public MainButtonTest {
 protected:
  void SetUp() override {
    MainButtonTest::SetUp();
    // Ticks run nothing here: the install itself is not this test's.
    for (Unit timer : {Unit::时钟1, Unit::时钟2, Unit::时钟3}) rt::testing::OverrideBinding(timer, rt::event::kTick, rt::Handler{});
    for (Unit u : {Unit::分组框EX2, Unit::选择框EX2, Unit::选择框EX3}) Write(u, prop::kLeft, 17);
    Write(Unit::分组框EX1, prop::kLeft, 3);
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder_ = std::string(temp) + "Quillmere";
    Write(Unit::编辑框EX1, EditboxEx::kContent, folder_);
    Write(Unit::按钮EX1, ButtonEx::kCaption, "安装");
    Write(Unit::选择框EX1, ChoiceboxEx::kTicked, 1);
    Write(Unit::选择框EX2, ChoiceboxEx::kTicked, 0);
    gDotCounter = 0;
  }
  void TearDown() override {
    // Let the animations end before the next test builds the window anew.
    EXPECT_TRUE(PumpUntil([] {
      return rt::ReadUnitProperty(rt::Window::Wizard, Unit::时钟1, Timer::kPeriod).Int() == 10 &&
             rt::ReadUnitProperty(rt::Window::Wizard, Unit::标签EX4, LabelEx::kAlpha).Int() == 255 &&
             rt::ReadUnitProperty(rt::Window::Wizard, Unit::分组框EX1, prop::kLeft).Int() == 643 &&
             rt::ReadUnitProperty(rt::Window::Wizard, Unit::选择框EX3, prop::kLeft).Int() == -227;
    }));
    for (Unit timer : {Unit::时钟1, Unit::时钟2}) Write(timer, Timer::kPeriod, 0);
    gDotCounter = 0;
    MainButtonTest::TearDown();
  }

  std::string folder_;
};

TEST_F(InstallRequestTest, AnAcceptedRequestHidesTheButtonAndStartsTheDots) {
  OnMainButtonClick();
  EXPECT_EQ(Int(Unit::按钮EX1, ButtonEx::kVisible), 0);
  EXPECT_EQ(gDotCounter, 1);
  EXPECT_EQ(Int(Unit::时钟2, Timer::kPeriod), 400);
}

int gBrowsePresses = 0;

// Input right after the press, while the page still stands where it was:
// the folder box, "浏览", the agreement and both options take none of it,
// and the request keeps what was checked.
TEST_F(InstallRequestTest, AfterAnAcceptedRequestThePageTakesNoInput) {
  gBrowsePresses = 0;
  rt::testing::OverrideBinding(Unit::按钮EX2, rt::event::kClicked, +[] { ++gBrowsePresses; });
  const HWND hwnd = rt::WizardHwnd();
  auto click = [hwnd](POINT p) {
    SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  };
  auto ctrlKey = [hwnd](WPARAM key) {
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_CONTROL] = 0x80;
    SetKeyboardState(state);
    SendMessageW(hwnd, WM_KEYDOWN, key, 1);
    SendMessageW(hwnd, WM_KEYUP, key, 0xC0000001);
    state[VK_CONTROL] = 0;
    SetKeyboardState(state);
  };
  ASSERT_TRUE(OpenClipboard(hwnd));
  EmptyClipboard();
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, sizeof "D:");
  memcpy(GlobalLock(mem), "D:", sizeof "D:");
  GlobalUnlock(mem);
  SetClipboardData(CF_TEXT, mem);
  CloseClipboard();

  OnMainButtonClick();
  ASSERT_EQ(Int(Unit::分组框EX1, prop::kLeft), 3);
  click(POINT{83 + 200, 119 + 12});  // the folder box
  for (WPARAM key : {'A', 'V'}) ctrlKey(key);
  click(POINT{601, 130});  // "浏览"
  for (POINT box : {POINT{27, 171}, POINT{40, 220}, POINT{40, 270}}) click(box);

  EXPECT_EQ(Text(Unit::编辑框EX1, EditboxEx::kContent), folder_);
  EXPECT_EQ(kit::Input().focused, rt::kWindowUnit);
  EXPECT_EQ(gBrowsePresses, 0);
  EXPECT_EQ(Int(Unit::选择框EX1, ChoiceboxEx::kTicked), 1);
  EXPECT_EQ(Int(Unit::选择框EX2, ChoiceboxEx::kTicked), 0);
  EXPECT_EQ(Int(Unit::选择框EX3, ChoiceboxEx::kTicked), 1);
  const InstallRequest& request = AcceptedInstallRequest();
  EXPECT_EQ(request.folder, folder_);
  EXPECT_FALSE(request.desktopLink);
  EXPECT_TRUE(request.startMenuLink);
}

std::vector<Unit> gRan;

TEST_F(MainButtonTest, OnlyTheThreeTimersIdsRunTheirHandlers) {
  gRan.clear();
  // Every binding of event 0 (created, clicked, tick) records its unit.
  rt::testing::OverrideBinding(Unit::Window, rt::event::kCreated, +[] { gRan.push_back(Unit::Window); });
  rt::testing::OverrideBinding(Unit::按钮EX1, rt::event::kClicked, +[] { gRan.push_back(Unit::按钮EX1); });
  rt::testing::OverrideBinding(Unit::按钮EX2, rt::event::kClicked, +[] { gRan.push_back(Unit::按钮EX2); });
  rt::testing::OverrideBinding(Unit::按钮EX3, rt::event::kClicked, +[] { gRan.push_back(Unit::按钮EX3); });
  rt::testing::OverrideBinding(Unit::时钟1, rt::event::kTick, +[] { gRan.push_back(Unit::时钟1); });
  rt::testing::OverrideBinding(Unit::时钟2, rt::event::kTick, +[] { gRan.push_back(Unit::时钟2); });
  rt::testing::OverrideBinding(Unit::时钟3, rt::event::kTick, +[] { gRan.push_back(Unit::时钟3); });
  for (WPARAM stray : {0, 1, 3, 13, 17, 19, 20, 999}) SendMessageW(rt::WizardHwnd(), WM_TIMER, stray, 0);
  EXPECT_TRUE(gRan.empty());
  // The timers' own ticks still reach their handlers.
  for (Unit timer : {Unit::时钟1, Unit::时钟2, Unit::时钟3}) Write(timer, Timer::kPeriod, 5);
  EXPECT_TRUE(PumpUntil([] {
    return std::count(gRan.begin(), gRan.end(), Unit::时钟1) && std::count(gRan.begin(), gRan.end(), Unit::时钟2) &&
           std::count(gRan.begin(), gRan.end(), Unit::时钟3);
  }));
  for (Unit timer : {Unit::时钟1, Unit::时钟2, Unit::时钟3}) Write(timer, Timer::kPeriod, 0);
  for (Unit u : gRan) EXPECT_TRUE(u == Unit::时钟1 || u == Unit::时钟2 || u == Unit::时钟3);
}

}  // namespace
