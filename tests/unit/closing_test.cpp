// The closing fade: the window and the finish button step down together.
#include "wizard/closing.h"
#include "window_fixture.h"

namespace {

using ClosingTest = WindowTest;

TEST_F(ClosingTest, TheWindowAndTheFinishButtonFadeTogether) {
  struct Case {
    const char* what;
    int32_t window, button;
  };
  const Case cases[] = {
      {"on the finish page", 255, 255},
      {"during the install, the button hidden at 0", 128, 0},
  };
  for (const Case& c : cases) {
    rt::testing::RebuildWindow();
    Write(Unit::窗口EX1, WindowEx::kLayeredMode, 0);
    Write(Unit::窗口EX1, WindowEx::kContentAlpha, c.window);
    Write(Unit::按钮EX3, ButtonEx::kAlpha, c.button);
    std::vector<int32_t> window, button;
    std::vector<char> order;  // 'w', 'b' per write
    int32_t layeredWhenFadeBegan = -1;
    rt::testing::SetWriteObserver([&](Unit u, int i, const rt::Value& v) {
      if (u == Unit::窗口EX1 && i == WindowEx::kContentAlpha) {
        if (window.empty()) layeredWhenFadeBegan = Int(Unit::窗口EX1, WindowEx::kLayeredMode);
        window.push_back(v.Int());
        order.push_back('w');
      } else if (u == Unit::按钮EX3 && i == ButtonEx::kAlpha) {
        button.push_back(v.Int());
        order.push_back('b');
      }
    });
    ClosingFade();
    rt::testing::SetWriteObserver(nullptr);
    EXPECT_EQ(layeredWhenFadeBegan, 1) << c.what;
    EXPECT_EQ(window, Range(c.window - 1, 0, -1)) << c.what;
    ASSERT_EQ(button.size(), window.size()) << c.what;
    EXPECT_EQ(button.front(), c.button - 1) << c.what;
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i % 2 ? 'b' : 'w') << c.what << " write " << i;
    if (c.button == 255) {
      EXPECT_EQ(button, Range(254, 0, -1)) << c.what;
    }
    EXPECT_EQ(Int(Unit::按钮EX3, ButtonEx::kVisible), 0) << c.what;  // nothing of it shows
  }
}

}  // namespace
