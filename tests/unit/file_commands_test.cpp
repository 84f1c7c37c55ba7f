#include "install/file_commands.h"

#include <windows.h>
#include <objbase.h>
#include <ole2.h>
#include <shlobj.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using install::CreateFolder;
using install::CreateShortcut;
using install::GetSpecialFolder;
using install::SplitText;
using install::WriteBytesToFile;

// "抃" in GBK: its second byte is a backslash.
constexpr char kTrailBackslashChar[] = "\x92\x5c";

bool AnsiCodePageIsGbk() { return GetACP() == 936; }

// Gives each test a fresh folder under the temporary folder, removed with
// all it holds.
class FileCommandsTest : public testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    ASSERT_NE(GetTempPathA(MAX_PATH, temp), 0u);
    folder_ = std::string(temp) + "qm_commands_" +
              std::to_string(GetCurrentProcessId()) + "_" +
              testing::UnitTest::GetInstance()->current_test_info()->name();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);  // left by a crashed run
    ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr));
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::string Path(const std::string& name) const {
    return folder_ + "\\" + name;
  }

  static bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  static std::string Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file),
            std::istreambuf_iterator<char>()};
  }

  static void PutFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  std::string folder_;
};

// ---------------------------------------------------------------- SplitText

struct SplitCase {
  const char* text;
  std::vector<std::string> pieces;
};

TEST(SplitText, CutsAtEveryBackslashKeepingInnerEmptyPieces) {
  const SplitCase kCases[] = {
      {"D:\\Program Files (x86)\\Quillmere",
       {"D:", "Program Files (x86)", "Quillmere"}},
      {"D:\\Games\\", {"D:", "Games"}},
      {"D:\\\\Games", {"D:", "", "Games"}},
      {"\\Games\\Tools", {"", "Games", "Tools"}},
      {"\\\\server\\share\\dir", {"", "", "server", "share", "dir"}},
      {"Games", {"Games"}},
      {"D:", {"D:"}},
      {"", {}},
      {"\\", {""}},
      {"D:\\\x92\x5c" "ab\\c", {"D:", "\x92\x5c" "ab", "c"}},
      {"D:\\\x92\x5c", {"D:", "\x92\x5c"}},
      {"D:\\ab\xb1", {"D:", "ab\xb1"}},
      {"\xb1", {"\xb1"}},
      // 0x80 and 0xFF are characters of their own in code page 936: the
      // backslash behind them cuts.
      {"D:\\\x80\\x", {"D:", "\x80", "x"}},
      {"D:\\\xff\\x", {"D:", "\xff", "x"}},
  };
  for (const SplitCase& c : kCases) {
    EXPECT_EQ(SplitText(c.text, "\\"), c.pieces) << '"' << c.text << '"';
  }
}

TEST(SplitText, MatchesAMultiByteSeparatorOnlyOnCharacterBoundaries) {
  EXPECT_EQ(SplitText("a::b::", "::"), (std::vector<std::string>{"a", "b"}));
  // The second byte of "\xb1:" is not where the separator can begin.
  EXPECT_EQ(SplitText("\xb1:::b", "::"),
            (std::vector<std::string>{"\xb1:", "b"}));
}

// ------------------------------------------------------------- CreateFolder

TEST_F(FileCommandsTest, CreateFolderMakesOnlyTheLastFolderOfThePath) {
  EXPECT_TRUE(CreateFolder(Path("new")));
  EXPECT_TRUE(Exists(Path("new")));
  EXPECT_FALSE(CreateFolder(Path("new")));  // exists already
  EXPECT_FALSE(CreateFolder(Path("missing\\child")));
  EXPECT_FALSE(Exists(Path("missing")));
}

TEST_F(FileCommandsTest, CreateFolderTakesADoubleByteNameEndingIn0x5C) {
  if (!AnsiCodePageIsGbk()) GTEST_SKIP() << "ANSI code page is not GBK";
  std::string folder = Path(std::string("q") + kTrailBackslashChar);
  EXPECT_TRUE(CreateFolder(folder));
  EXPECT_TRUE(Exists(folder));
  EXPECT_FALSE(Exists(Path("q")));
}

// --------------------------------------------------------- WriteBytesToFile

TEST_F(FileCommandsTest, WriteBytesToFileWritesEveryByteZerosIncluded) {
  const unsigned char kBytes[] = {'M', 'Z', 0, 0, 0x5c, 0xff, 0, 'x', 0};
  unsigned long error = 1;
  EXPECT_TRUE(WriteBytesToFile(Path("f.bin"), kBytes, sizeof kBytes, &error));
  EXPECT_EQ(error, 0u);
  EXPECT_EQ(Contents(Path("f.bin")),
            std::string(reinterpret_cast<const char*>(kBytes), sizeof kBytes));
}

TEST_F(FileCommandsTest, WriteBytesToFileReplacesALongerFile) {
  PutFile(Path("f.bin"), std::string(100, 'o'));
  const unsigned char kBytes[] = {'n', 0, 'w'};
  EXPECT_TRUE(WriteBytesToFile(Path("f.bin"), kBytes, sizeof kBytes));
  EXPECT_EQ(Contents(Path("f.bin")), std::string("n\0w", 3));
}

TEST_F(FileCommandsTest, WriteBytesToFileOfNoBytesLeavesAnEmptyFile) {
  PutFile(Path("f.bin"), "old");
  EXPECT_TRUE(WriteBytesToFile(Path("f.bin"), nullptr, 0));
  EXPECT_TRUE(Exists(Path("f.bin")));
  EXPECT_EQ(Contents(Path("f.bin")), "");
}

TEST_F(FileCommandsTest, WriteBytesToFileFailsOnAnEmptyPath) {
  const unsigned char kByte = 1;
  unsigned long error = 0;
  EXPECT_FALSE(WriteBytesToFile("", &kByte, 1, &error));
  EXPECT_EQ(error, static_cast<unsigned long>(ERROR_PATH_NOT_FOUND));
}

TEST_F(FileCommandsTest, WriteBytesToFileFailsIntoAMissingFolder) {
  const unsigned char kByte = 1;
  unsigned long error = 0;
  EXPECT_FALSE(WriteBytesToFile(Path("missing\\f.bin"), &kByte, 1, &error));
  EXPECT_EQ(error, static_cast<unsigned long>(ERROR_PATH_NOT_FOUND));
  EXPECT_FALSE(Exists(Path("missing")));
}

TEST_F(FileCommandsTest, WriteBytesToFileLeavesAFileInUseAsItWas) {
  PutFile(Path("f.bin"), "in use");
  HANDLE holder = CreateFileA(Path("f.bin").c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  const unsigned char kBytes[] = {'n', 'e', 'w'};
  unsigned long error = 0;
  bool written = WriteBytesToFile(Path("f.bin"), kBytes, sizeof kBytes, &error);
  CloseHandle(holder);
  EXPECT_FALSE(written);
  EXPECT_EQ(error, static_cast<unsigned long>(ERROR_SHARING_VIOLATION));
  EXPECT_EQ(Contents(Path("f.bin")), "in use");
}

// The source runs into a page that cannot be read, so the write fails after
// the file was opened and cut: the file must not stay behind half written.
TEST_F(FileCommandsTest, WriteBytesToFileRemovesAFileWhoseWriteFailed) {
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  const DWORD page = system.dwPageSize;
  auto* bytes = static_cast<unsigned char*>(VirtualAlloc(
      nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
  ASSERT_NE(bytes, nullptr);
  DWORD old_protect;
  ASSERT_TRUE(VirtualProtect(bytes + page, page, PAGE_NOACCESS, &old_protect));

  PutFile(Path("f.bin"), "old");
  unsigned long error = 0;
  EXPECT_FALSE(WriteBytesToFile(Path("f.bin"), bytes, 2 * page, &error));
  EXPECT_NE(error, 0u);
  EXPECT_FALSE(Exists(Path("f.bin")));
  VirtualFree(bytes, 0, MEM_RELEASE);
}

// ---------------------------------------------------------- CreateShortcut

class ShortcutCommandTest : public FileCommandsTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    FileCommandsTest::SetUp();
  }
  void TearDown() override {
    FileCommandsTest::TearDown();
    OleUninitialize();
  }

  struct Link {
    bool loaded = false;
    std::string path, description, arguments, working_folder;
  };

  // The show command as saved in the link file's header. Loading a link
  // reports every value but 1, 3 and 7 as 1, so it is read from the file.
  static uint32_t SavedShowCommand(const std::string& file) {
    constexpr size_t kShowCommandOffset = 0x3C;
    std::string bytes = Contents(file);
    uint32_t show = 0;
    if (bytes.size() >= kShowCommandOffset + sizeof show) {
      std::memcpy(&show, bytes.data() + kShowCommandOffset, sizeof show);
    }
    return show;
  }

  static std::wstring Wide(const std::string& text) {
    wchar_t wide[MAX_PATH] = {};
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide, MAX_PATH);
    return wide;
  }

  static Link ReadLink(const std::string& file) {
    Link link;
    IShellLinkA* shell_link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IShellLinkA,
                                reinterpret_cast<void**>(&shell_link)))) {
      return link;
    }
    IPersistFile* persist_file = nullptr;
    if (SUCCEEDED(shell_link->QueryInterface(
            IID_IPersistFile, reinterpret_cast<void**>(&persist_file)))) {
      if (SUCCEEDED(persist_file->Load(Wide(file).c_str(), STGM_READ))) {
        char text[MAX_PATH] = {};
        link.loaded = true;
        shell_link->GetPath(text, MAX_PATH, nullptr, 0);
        link.path = text;
        text[0] = '\0';
        shell_link->GetDescription(text, MAX_PATH);
        link.description = text;
        text[0] = '\0';
        shell_link->GetArguments(text, MAX_PATH);
        link.arguments = text;
        text[0] = '\0';
        shell_link->GetWorkingDirectory(text, MAX_PATH);
        link.working_folder = text;
      }
      persist_file->Release();
    }
    shell_link->Release();
    return link;
  }

  std::string MakeTarget(const std::string& name) {
    std::string target = Path(name);
    PutFile(target, "MZ");
    return target;
  }
};

TEST_F(ShortcutCommandTest, SavesALinkToTheTargetShownNormally) {
  std::string target = MakeTarget("corvalin.exe");
  ASSERT_TRUE(CreateShortcut(Path("Quillmere"), target));
  Link link = ReadLink(Path("Quillmere.lnk"));
  ASSERT_TRUE(link.loaded);
  EXPECT_EQ(link.path, target);
  EXPECT_EQ(SavedShowCommand(Path("Quillmere.lnk")),
            static_cast<uint32_t>(SW_SHOW));
  EXPECT_EQ(link.description, "");
  EXPECT_EQ(link.arguments, "");
  EXPECT_EQ(link.working_folder, "");
}

TEST_F(ShortcutCommandTest, SetsTheOptionalTextsWhenGiven) {
  std::string target = MakeTarget("corvalin.exe");
  ASSERT_TRUE(CreateShortcut(Path("Quillmere"), target, "The suite", "/quiet",
                             folder_));
  Link link = ReadLink(Path("Quillmere.lnk"));
  EXPECT_EQ(link.description, "The suite");
  EXPECT_EQ(link.arguments, "/quiet");
  EXPECT_EQ(link.working_folder, folder_);
}

struct LinkName {
  const char* folder;  // made first, below the test folder; "" for none
  const char* link;
  const char* saved;
  bool gbk;  // needs the GBK code page to mean what it says
};

TEST_F(ShortcutCommandTest, AppendsLnkOnlyWhenTheLinksOwnNameHasNoDot) {
  const LinkName kNames[] = {
      {"j.doe", "j.doe\\Quillmere", "j.doe\\Quillmere.lnk", false},
      {"", "Quill.mere", "Quill.mere", false},
      {"", "Quillmere.lnk", "Quillmere.lnk", false},
      // A second byte 0x5C is no folder boundary, so the dot before it is
      // part of the link's own name.
      {"", "a.\x92\x5c", "a.\x92\x5c", true},
      {"x.y", "x.y\\\x92\x5c", "x.y\\\x92\x5c.lnk", true},
  };
  std::string target = MakeTarget("corvalin.exe");
  for (const LinkName& name : kNames) {
    if (name.gbk && !AnsiCodePageIsGbk()) continue;
    if (*name.folder) {
      ASSERT_TRUE(CreateDirectoryA(Path(name.folder).c_str(), nullptr));
    }
    ASSERT_TRUE(CreateShortcut(Path(name.link), target)) << name.link;
    ASSERT_TRUE(Exists(Path(name.saved))) << name.link;
    if (std::string(name.saved) != name.link) {
      EXPECT_FALSE(Exists(Path(name.link))) << name.link;
    }
    EXPECT_EQ(ReadLink(Path(name.saved)).path, target) << name.link;
  }
}

TEST_F(ShortcutCommandTest, ReplacesAnExistingLink) {
  std::string first = MakeTarget("first.exe");
  std::string second = MakeTarget("second.exe");
  ASSERT_TRUE(CreateShortcut(Path("Quillmere"), first));
  ASSERT_TRUE(CreateShortcut(Path("Quillmere"), second));
  EXPECT_EQ(ReadLink(Path("Quillmere.lnk")).path, second);
}

TEST_F(ShortcutCommandTest, FailsInAMissingFolder) {
  std::string target = MakeTarget("corvalin.exe");
  EXPECT_FALSE(CreateShortcut(Path("missing\\Quillmere"), target));
  EXPECT_FALSE(Exists(Path("missing")));
}

// -------------------------------------------------------- GetSpecialFolder

TEST(GetSpecialFolder, GivesTheDesktopAndStartMenuProgramsEndingInABackslash) {
  const struct {
    int number;
    int csidl;
  } kFolders[] = {{3, CSIDL_DESKTOPDIRECTORY}, {6, CSIDL_PROGRAMS}};
  for (const auto& folder : kFolders) {
    char expected[MAX_PATH] = {};
    ASSERT_TRUE(
        SHGetSpecialFolderPathA(nullptr, expected, folder.csidl, FALSE));
    EXPECT_EQ(GetSpecialFolder(folder.number), std::string(expected) + "\\");
  }
}

}  // namespace
