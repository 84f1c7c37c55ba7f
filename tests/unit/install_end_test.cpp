// The end of the install: the progress bar stands at 100 however far the
// climb has come, and stays there; a close after a failure ends with its code.
#include <windows.h>

#include <string>
#include <vector>

#include "payload/payload.h"
#include "runtime/window.h"
#include "wizard/animations.h"
#include "wizard/install_timer.h"
#include "window_fixture.h"

namespace {

using InstallEndTest = WindowTest;

TEST_F(InstallEndTest, TheProgressBarEndsAtAHundredWhateverTheClimbsTiming) {
  struct Case {
    const char* what;
    bool climb;
    int slowMs;  // added to each of the climb's steps
  };
  const Case cases[] = {
      {"no climb", false, 0},
      {"climb at its pace", true, 0},
      {"climb still running when the install ends", true, 15},
  };
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + "qm-end-" + std::to_string(GetCurrentProcessId());
  for (const Case& c : cases) {
    rt::testing::RebuildWindow();
    Write(Unit::编辑框EX1, EditboxEx::kContent, folder);
    Write(Unit::选择框EX2, ChoiceboxEx::kTicked, 0);
    Write(Unit::选择框EX3, ChoiceboxEx::kTicked, 0);
    std::vector<int32_t> positions;
    const DWORD windowThread = GetCurrentThreadId();
    const int slowMs = c.slowMs;
    rt::testing::SetWriteObserver([&](Unit u, int i, const rt::Value& v) {
      if (u != Unit::进度条EX1 || i != ProgressbarEx::kPosition) return;
      if (GetCurrentThreadId() != windowThread) Sleep(slowMs);
      // Only the window's thread's writes are kept in order; the climb's
      // are checked by where the bar ends.
      else positions.push_back(v.Int());
    });
    if (c.climb) StartProgressClimb();
    OnInstallTimer();
    EXPECT_FALSE(ProgressClimbRunning()) << c.what;
    EXPECT_EQ(positions, std::vector<int32_t>{100}) << c.what;
    EXPECT_EQ(Int(Unit::进度条EX1, ProgressbarEx::kPosition), 100) << c.what;
    // The finish animations end before the window is built anew.
    EXPECT_TRUE(PumpUntil([] {
      return rt::ReadUnitProperty(rt::Window::Wizard, Unit::按钮EX3, ButtonEx::kAlpha).Int() == 255 &&
             rt::ReadUnitProperty(rt::Window::Wizard, Unit::进度条EX1, ProgressbarEx::kAlpha).Int() == 0 &&
             rt::ReadUnitProperty(rt::Window::Wizard, Unit::标签EX4, LabelEx::kAlpha).Int() == 0;
    })) << c.what;
    rt::testing::SetWriteObserver(nullptr);
    EXPECT_EQ(Int(Unit::进度条EX1, ProgressbarEx::kPosition), 100) << c.what;
  }
  for (const payload::PayloadEntry& entry : payload::kPayloadTable) DeleteFileA((folder + entry.name).c_str());
  RemoveDirectoryA(folder.c_str());
}

// A close request in the pumps after the install folder could not be made
// ends as the failure does, with 1.
TEST_F(InstallEndTest, ACloseAfterTheFolderFailedEndsWithOne) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  // One name for this process and the death test's own: this one removes it.
  const std::string file = std::string(temp) + "qm-no-folder";
  CloseHandle(CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  Write(Unit::编辑框EX1, EditboxEx::kContent, file + "\\Quillmere");
  EXPECT_EXIT(
      {
        PostMessageW(rt::WizardHwnd(), WM_CLOSE, 0, 0);
        OnInstallTimer();
      },
      ::testing::ExitedWithCode(1), "");
  DeleteFileA(file.c_str());
}

}  // namespace
