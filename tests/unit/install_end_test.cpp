// The end of the install: the progress bar stands at 100 however far the
// climb has come, and stays there; a close after a failure ends with its code.
#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "payload/payload.h"
#include "runtime/window.h"
#include "wizard/animations.h"
#include "wizard/install_request.h"
#include "wizard/install_timer.h"
#include "window_fixture.h"

namespace {

using InstallEndTest = WindowTest;

// Takes away what an install into folder left, by this test or an earlier
// run's: Wine gives process ids again.
void RemoveInstall(const std::string& folder) {
  for (const payload::PayloadEntry& entry : payload::kPayloadTable) DeleteFileA((folder + entry.name).c_str());
  RemoveDirectoryA(folder.c_str());
}

// The finish animations have ended: the window may be built anew.
bool FinishAnimationsEnded() {
  return rt::ReadUnitProperty(rt::Window::Wizard, Unit::按钮EX3, ButtonEx::kAlpha).Int() == 255 &&
         rt::ReadUnitProperty(rt::Window::Wizard, Unit::进度条EX1, ProgressbarEx::kAlpha).Int() == 0 &&
         rt::ReadUnitProperty(rt::Window::Wizard, Unit::标签EX4, LabelEx::kAlpha).Int() == 0;
}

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
    AcceptInstallRequest({folder, false, false});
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
    EXPECT_TRUE(PumpUntil(FinishAnimationsEnded)) << c.what;
    rt::testing::SetWriteObserver(nullptr);
    EXPECT_EQ(Int(Unit::进度条EX1, ProgressbarEx::kPosition), 100) << c.what;
  }
  RemoveInstall(folder);
}

// Whatever the second page's units were given after the request, the files,
// the shortcuts and their targets follow the request.
TEST_F(InstallEndTest, TheInstallFollowsTheRequestNotThePageAfterIt) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string tag = std::to_string(GetCurrentProcessId());
  const std::string requested = std::string(temp) + "qm-requested-" + tag;
  const std::string later = std::string(temp) + "qm-later-" + tag;
  char desktop[MAX_PATH], programs[MAX_PATH];
  ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, desktop, CSIDL_DESKTOPDIRECTORY, FALSE));
  ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, programs, CSIDL_PROGRAMS, FALSE));
  const std::string desktopLink = std::string(desktop) + "\\Quillmere.lnk";
  const std::string programsFolder = std::string(programs) + "\\Quillmere";
  DeleteFileA(desktopLink.c_str());
  DeleteFileA((programsFolder + "\\Quillmere.lnk").c_str());
  RemoveDirectoryA(programsFolder.c_str());
  RemoveInstall(requested);
  RemoveInstall(later);

  AcceptInstallRequest({requested, true, false});
  Write(Unit::编辑框EX1, EditboxEx::kContent, later);
  Write(Unit::选择框EX2, ChoiceboxEx::kTicked, 0);
  Write(Unit::选择框EX3, ChoiceboxEx::kTicked, 1);
  OnInstallTimer();

  for (const payload::PayloadEntry& entry : payload::kPayloadTable) {
    EXPECT_NE(GetFileAttributesA((requested + entry.name).c_str()), INVALID_FILE_ATTRIBUTES) << entry.name;
  }
  EXPECT_EQ(GetFileAttributesA(later.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(GetFileAttributesA(desktopLink.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesA(programsFolder.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(PumpUntil(FinishAnimationsEnded));
  DeleteFileA(desktopLink.c_str());
  RemoveInstall(requested);
}

// A close request in the pumps after the install folder could not be made
// ends as the failure does, with 1.
TEST_F(InstallEndTest, ACloseAfterTheFolderFailedEndsWithOne) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  // One name for this process and the death test's own: this one removes it.
  const std::string file = std::string(temp) + "qm-no-folder";
  CloseHandle(CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  AcceptInstallRequest({file + "\\Quillmere", false, false});
  EXPECT_EXIT(
      {
        PostMessageW(rt::WizardHwnd(), WM_CLOSE, 0, 0);
        OnInstallTimer();
      },
      ::testing::ExitedWithCode(1), "");
  DeleteFileA(file.c_str());
}

}  // namespace
