// The wizard's handlers and their helpers: opening, the install folder, the
// dots caption, the folder chain.
#include <windows.h>

#include "install/file_commands.h"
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

// A 64-bit build runs only on 64-bit Windows; a 32-bit one knows it by WOW64.
bool WindowsIs64Bit() { return sizeof(void*) == 8 || RunsUnderWow64(); }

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
            WindowsIs64Bit() ? "D:\\Program Files (x86)\\Quillmere" : "D:\\Program Files\\Quillmere");
}

TEST_F(WizardTest, ConversionsForColoursAndPointers) {
  EXPECT_EQ(ToArgb(0x231C19, 255), int32_t(0xFF191C23));
  EXPECT_EQ(ToArgb(0x7F010203, 0x180), int32_t(0x80030201));  // top byte of the colour ignored
  EXPECT_EQ(ToArgb(0, 0), 0);
  EXPECT_EQ(ToBytes(14), std::string("\x0E\0\0\0", 4));
  EXPECT_EQ(ToBytes(0), std::string(4, '\0'));
  EXPECT_EQ(ToBytes(-2), std::string("\xFE\xFF\xFF\xFF", 4));
}

TEST_F(WizardTest, Is64BitWindowsAnswersWhetherWindowsIs64Bit) {
  EXPECT_EQ(Is64BitWindows() != 0, WindowsIs64Bit());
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
  // The system's lead bytes only: 0x80 is a character of its own in 936.
  EXPECT_EQ(rt::FindTextReverse("D:\\\x80\\x", "\\"), 5);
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

struct FolderCase {
  std::string folder;
  const char* reason;  // in the box's text; nullptr for a usable folder
};

TEST_F(WizardTest, TheInstallRequestRefusesFoldersThatCanOnlyFailLater) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  // The first drive letter nothing is mapped to.
  std::string missing;
  const DWORD drives = GetLogicalDrives();
  for (char letter = 'Z'; letter >= 'E' && missing.empty(); --letter) {
    if (!(drives & (1u << (letter - 'A')))) missing = std::string(1, letter) + ":\\Program Files\\Quillmere";
  }
  ASSERT_FALSE(missing.empty());
  const char* kRelative = "不是完整的路径";
  const char* kMissing = "驱动器或网络位置不存在";
  const FolderCase cases[] = {
      {std::string(temp) + "Quillmere", nullptr},
      {"c:\\", nullptr},
      {"", "安装路径为空"},
      {"Games\\Quillmere", kRelative},
      {"\\Games\\Quillmere", kRelative},  // the current drive's root
      {"D:Games\\Quillmere", kRelative},    // the current folder of drive D:
      {"D:", kRelative},
      {"\\\\", kRelative},
      {"\\\\server", kRelative},
      {"\\\\\\share", kRelative},
      {"\\\\server\\\\Quillmere", kRelative},
      {"\\\\no-such-server-here\\share\\Quillmere", kMissing},
      // "\x95\x5C" is one character: the share is "\x95\x5C", not cut at its 0x5C.
      {"\\\\no-such-server-here\\\x95\x5C\\Quillmere", kMissing},
      {missing, kMissing},
  };
  for (const FolderCase& c : cases) {
    EXPECT_EQ(IsUsableInstallFolder(c.folder), c.reason == nullptr) << c.folder;
    if (!c.reason) continue;
    const std::string message = UnusableFolderMessage(c.folder);
    EXPECT_NE(message.find(c.reason), std::string::npos) << c.folder << ": " << message;
    if (!c.folder.empty()) {
      EXPECT_NE(message.find("“" + c.folder + "”"), std::string::npos) << message;
    }
  }
}

// A folder of exactly n bytes below root: pieces of at most 100 bytes, each
// filled with fill (one byte, or a double-byte character).
std::string FolderOfBytes(const std::string& root, size_t n, const std::string& fill) {
  std::string folder = root;
  while (folder.size() < n) {
    folder += "\\";
    for (size_t piece = 0; piece + fill.size() <= 100 && folder.size() + fill.size() <= n; piece += fill.size()) {
      folder += fill;
    }
    if (folder.back() == '\\') folder.back() = 'x';  // an odd byte left over
  }
  return folder;
}

// The longest payload name is "\ferrowind.exe", 14 bytes: a file path may
// take 259 bytes (MAX_PATH with its NUL), so the folder at most 245. Bytes,
// not characters: a double-byte name reaches the limit at half the length.
TEST_F(WizardTest, AFolderTooLongForThePayloadPathsIsRefusedAtItsByteLength) {
  struct LengthCase {
    size_t bytes;
    const char* fill;
    bool usable;
  };
  const LengthCase cases[] = {
      {200, "a", true}, {245, "a", true}, {246, "a", false}, {247, "a", false}, {264, "a", false},
      {245, "\xB0\xB2", true}, {246, "\xB0\xB2", false}, {300, "a", false},
  };
  for (const LengthCase& c : cases) {
    const std::string folder = FolderOfBytes("C:", c.bytes, c.fill);
    ASSERT_EQ(folder.size(), c.bytes);
    EXPECT_EQ(IsUsableInstallFolder(folder), c.usable) << c.bytes << " bytes of " << c.fill;
    if (!c.usable) {
      EXPECT_NE(UnusableFolderMessage(folder).find("路径太长"), std::string::npos);
    }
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
    return install::FolderExists(path);
  }
  install::FailedStep Chain(const std::string& folder) { return install::CreateFolderChain(folder); }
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

// A missing install folder comes with the folder that left it so; a folder
// made, or there already, is no failure.
TEST_F(FolderChainTest, GivesTheFirstFolderNotMadeWhenTheLastIsMissing) {
  ASSERT_TRUE(CreateDirectoryA(root_.c_str(), nullptr));
  const std::string file = root_ + "\\file";
  ASSERT_TRUE(install::WriteBytesToFile(file, reinterpret_cast<const unsigned char*>("x"), 1));
  struct Case {
    const char* what;
    std::string folder, failed;
    unsigned long error;
  };
  const Case cases[] = {
      {"every folder made", root_ + "\\a\\b", "", 0},
      {"every folder there already", root_ + "\\a\\b", "", 0},
      {"a file in a folder's place", root_ + "\\file\\c\\d", root_ + "\\file", ERROR_ALREADY_EXISTS},
      {"a folder not made before one that is there", root_ + "\\file\\..\\e", "", 0},
  };
  for (const Case& c : cases) {
    const install::FailedStep failed = Chain(c.folder);
    EXPECT_EQ(failed.path, c.failed) << c.what;
    EXPECT_EQ(failed.error, c.error) << c.what;
  }
  made_.push_back(root_ + "\\a");  // removed after its own folder b
  EXPECT_TRUE(Exists(root_ + "\\a\\b"));
  EXPECT_TRUE(Exists(root_ + "\\e"));
  DeleteFileA(file.c_str());
}

// The limit is the system's: in a 245-byte folder the longest payload file
// can be written, in a 247-byte one it cannot. (Wine still writes the
// 260-byte path of a 246-byte folder; Windows keeps to MAX_PATH with its NUL.)
TEST_F(FolderChainTest, TheLongestUsableFolderHoldsTheLongestPayloadFile) {
  const char kLongest[] = "\\ferrowind.exe";
  for (size_t bytes : {size_t(245), size_t(247)}) {
    const std::string folder = FolderOfBytes(root_, bytes, "a");
    Chain(folder);
    const std::string file = folder + kLongest;
    const bool written = install::WriteBytesToFile(file, reinterpret_cast<const unsigned char*>("x"), 1);
    EXPECT_EQ(written, IsUsableInstallFolder(folder)) << bytes << " bytes";
    DeleteFileA(file.c_str());
    for (size_t end = folder.find('\\', root_.size() + 1); end != std::string::npos; end = folder.find('\\', end + 1)) {
      made_.push_back(folder.substr(0, end));
    }
    made_.push_back(folder);
  }
}

}  // namespace
