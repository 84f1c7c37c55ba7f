// The wizard's handlers and their helpers: opening, the install folder, the
// dots caption, the folder chain.
#include <windows.h>

#include "install/suite_files.h"
#include "runtime/commands.h"
#include "runtime/program.h"
#include "runtime/window.h"
#include "wizard/install_folder.h"
#include "wizard/opening.h"
#include "wizard/progress_timers.h"
#include "wizard/usable_folder.h"
#include "window_fixture.h"

namespace {

using WizardTest = WindowTest;

bool RunsUnderWow64() {
  BOOL wow64 = FALSE;
  IsWow64Process(GetCurrentProcess(), &wow64);
  return wow64;
}

TEST_F(WizardTest, OpeningFadesInThenLeavesLayeredModeAndEnablesTheButton) {
  std::vector<int32_t> fade;
  bool shownWhenFadeBegan = false;
  rt::testing::SetWriteObserver([&](Unit u, int i, const rt::Value& v) {
    if (u != Unit::窗口EX1 || i != WindowEx::kContentAlpha) return;
    if (fade.empty()) shownWhenFadeBegan = IsWindowVisible(rt::WizardHwnd());
    fade.push_back(v.Int());
  });
  rt::LoadStartWindow(rt::Window::Wizard);
  EXPECT_TRUE(shownWhenFadeBegan) << "the fade-in must be seen";
  EXPECT_EQ(fade, Range(1, 255, 1));
  EXPECT_EQ(Int(Unit::窗口EX1, WindowEx::kContentAlpha), 255);
  EXPECT_EQ(Int(Unit::窗口EX1, WindowEx::kLayeredMode), 0);
  EXPECT_EQ(Int(Unit::按钮EX1, ButtonEx::kDisabled), 0);
  EXPECT_EQ(Int(Unit::标签EX1, prop::kTop), 150);
  EXPECT_EQ(Int(Unit::编辑框EX1, EditboxEx::kCaretColour), int32_t(0xFF191C23));
  EXPECT_EQ(Int(Unit::编辑框EX1, EditboxEx::kSelectionColour), int32_t(0xFF191C23));
  EXPECT_EQ(Int(Unit::标签EX3, LabelEx::kHoverColour), 0xFF8800);
  EXPECT_EQ(Int(Unit::Window, prop::kVisible), 1);
  EXPECT_EQ(Text(Unit::编辑框EX1, EditboxEx::kContent),
            RunsUnderWow64() ? "D:\\Program Files (x86)\\Quillmere" : "D:\\Program Files\\Quillmere");
}

TEST_F(WizardTest, ConversionsForColoursAndPointers) {
  EXPECT_EQ(ToArgb(0x231C19, 255), int32_t(0xFF191C23));
  EXPECT_EQ(ToArgb(0x7F010203, 0x180), int32_t(0x80030201));  // top byte of the colour ignored
  EXPECT_EQ(ToArgb(0, 0), 0);
  EXPECT_EQ(ToBytes(14), std::string("\x0E\0\0\0", 4));
  EXPECT_EQ(ToBytes(0), std::string(4, '\0'));
  EXPECT_EQ(ToBytes(-2), std::string("\xFE\xFF\xFF\xFF", 4));
}

TEST_F(WizardTest, Is64BitWindowsAnswersWhetherThisProcessRunsUnderWow64) {
  EXPECT_EQ(Is64BitWindows() != 0, RunsUnderWow64());
}

struct ChoiceCase {
  const char* chosen;
  const char* before;
  const char* after;
};

TEST_F(WizardTest, TheBrowseChoiceBecomesTheProductFolderInsideIt) {
  const ChoiceCase cases[] = {
      {"D:\\Games", "X", "D:\\Games\\Quillmere"},
      {"E:\\", "X", "E:\\Quillmere"},
      {"D:\\Quillmere\\Tools", "X", "D:\\Quillmere\\Tools\\Quillmere"},
      {"D:\\Games\\Quillmere2", "X", "D:\\Games\\Quillmere2\\Quillmere"},
      {"D:\\Games\\quillmere", "X", "D:\\Games\\quillmere\\Quillmere"},
      // Already the product folder: taken as chosen.
      {"D:\\Games\\Quillmere", "X", "D:\\Games\\Quillmere"},
      // A cancel keeps what the box held.
      {"", "D:\\Program Files\\Quillmere", "D:\\Program Files\\Quillmere"},
      // "\x95\x5C" is one double-byte character: its 0x5C is no separator.
      {"D:\\\x95\x5C", "X", "D:\\\x95\x5C\\Quillmere"},
      {"D:\\A\x95\x5C" "B", "X", "D:\\A\x95\x5C" "B\\Quillmere"},
  };
  for (const ChoiceCase& c : cases) EXPECT_EQ(FolderFromChoice(c.chosen, c.before), c.after) << c.chosen;
}

TEST_F(WizardTest, FindTextReverseNeverMatchesATrailByte) {
  EXPECT_EQ(rt::FindTextReverse("D:\\Games\\x", "\\"), 9);
  EXPECT_EQ(rt::FindTextReverse("abc", "\\"), -1);
  EXPECT_EQ(rt::FindTextReverse("D:\\\x95\x5C", "\\"), 3);
  EXPECT_EQ(rt::TextRight("abc", 0), "");
  EXPECT_EQ(rt::TextRight("abc", 5), "abc");
  EXPECT_EQ(rt::BlankText(0), "");
  EXPECT_EQ(rt::BlankText(3), "   ");
}

TEST_F(WizardTest, DotsCycleOneToSixAndWrapToOne) {
  const char* expected[] = {"正在安装.", "正在安装..", "正在安装...", "正在安装....", "正在安装.....",
                            "正在安装......", "正在安装.", "正在安装.."};
  gDotCounter = 1;
  for (const char* caption : expected) {
    OnDotsTimer();
    EXPECT_EQ(Text(Unit::标签EX4, LabelEx::kCaption), caption);
  }
  EXPECT_EQ(gDotCounter, 3);
  EXPECT_EQ(Int(Unit::时钟2, Timer::kPeriod), 400);
  gDotCounter = 0;
  OnDotsTimer();
  EXPECT_EQ(Text(Unit::标签EX4, LabelEx::kCaption), "正在安装");
  EXPECT_EQ(gDotCounter, 1);
  Write(Unit::时钟2, Timer::kPeriod, 0);
  EXPECT_EQ(RepeatDots(-3), "");
}

TEST_F(WizardTest, AnInstallFolderOnAMissingDriveOrShareCannotBeUsed) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  EXPECT_TRUE(IsUsableInstallFolder(std::string(temp) + "Quillmere"));
  EXPECT_TRUE(IsUsableInstallFolder("Games\\Quillmere"));  // relative to the current folder
  EXPECT_FALSE(IsUsableInstallFolder(""));
  EXPECT_FALSE(IsUsableInstallFolder("\\\\no-such-server-here\\share\\Quillmere"));
  // The first drive letter nothing is mapped to.
  const DWORD drives = GetLogicalDrives();
  for (char letter = 'Z'; letter >= 'E'; --letter) {
    if (drives & (1u << (letter - 'A'))) continue;
    EXPECT_FALSE(IsUsableInstallFolder(std::string(1, letter) + ":\\Program Files\\Quillmere"));
    EXPECT_NE(UnusableFolderMessage(std::string(1, letter) + ":\\x").find(std::string(1, letter) + ":\\x"),
              std::string::npos);
    break;
  }
}

class FolderChainTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    root_ = std::string(temp) + "qm-chain-" + std::to_string(GetCurrentProcessId());
  }
  void TearDown() override {
    // Remove what the chain made, deepest first.
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) RemoveDirectoryA(it->c_str());
    RemoveDirectoryA(root_.c_str());
    WizardTest::TearDown();
  }
  bool Exists(const std::string& path) {
    made_.push_back(path);
    const DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
  }
  void Chain(const std::string& folder) { install::CreateFolderChain(folder); }
  std::string root_;
  std::vector<std::string> made_;
};

TEST_F(FolderChainTest, CreatesEveryFolderBelowTheFirstPiece) {
  Chain(root_ + "\\Program Files (x86)\\Quillmere");
  EXPECT_TRUE(Exists(root_));
  EXPECT_TRUE(Exists(root_ + "\\Program Files (x86)"));
  EXPECT_TRUE(Exists(root_ + "\\Program Files (x86)\\Quillmere"));
  // Again: every folder exists already, nothing changes.
  Chain(root_ + "\\Program Files (x86)\\Quillmere");
  EXPECT_TRUE(Exists(root_ + "\\Program Files (x86)\\Quillmere"));
}

TEST_F(FolderChainTest, TrailingAndDoubledSeparatorsAndDoubleByteNames) {
  Chain(root_ + "\\Games\\");
  EXPECT_TRUE(Exists(root_ + "\\Games"));
  Chain(root_ + "\\\\Doubled");
  EXPECT_TRUE(Exists(root_ + "\\Doubled"));
  // "\x95\x5C" is one character: no folder "\x95" is cut off it.
  Chain(root_ + "\\A\x95\x5C" "B\\C");
  EXPECT_TRUE(Exists(root_ + "\\A\x95\x5C" "B"));
  EXPECT_TRUE(Exists(root_ + "\\A\x95\x5C" "B\\C"));
  EXPECT_FALSE(Exists(root_ + "\\A\x95"));
}

}  // namespace
