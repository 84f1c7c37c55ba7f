#include "wizard/usable_folder.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "install/file_commands.h"
#include "payload/payload.h"
#include "runtime/commands.h"

namespace {

// The ANSI calls take at most MAX_PATH bytes with the terminating NUL for a
// file; a new folder leaves room for an 8.3 name, 248 bytes with the NUL.
constexpr size_t kMaxFilePath = MAX_PATH - 1;
constexpr size_t kMaxFolderPath = MAX_PATH - 12 - 1;

enum class Problem { None, Empty, Relative, MissingRoot, TooLong };

// The byte index of the first backslash at or after from that is a character
// of its own, npos when none.
size_t FindSeparator(const std::string& text, size_t from) {
  for (size_t i = from; i < text.size(); ++i) {
    if (rt::IsLeadByte(text[i])) {
      ++i;
    } else if (text[i] == '\\') {
      return i;
    }
  }
  return std::string::npos;
}

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The root the folder's path starts from: "X:\" or "\\server\share\"; ""
// for a path relative to the current folder or drive.
std::string RootOf(const std::string& folder) {
  if (folder.size() >= 3 && IsDriveLetter(folder[0]) && folder[1] == ':' && folder[2] == '\\') {
    return folder.substr(0, 3);
  }
  if (folder.rfind("\\\\", 0) != 0) return {};
  const size_t server = FindSeparator(folder, 2);
  if (server == std::string::npos || server == 2) return {};
  const size_t share = FindSeparator(folder, server + 1);
  if (share == server + 1) return {};
  return (share == std::string::npos ? folder : folder.substr(0, share)) + "\\";
}

size_t LongestPayloadName() {
  size_t longest = 0;
  for (const payload::PayloadEntry& entry : payload::kPayloadTable) longest = std::max(longest, strlen(entry.name));
  return longest;
}

Problem ProblemOf(const std::string& folder) {
  if (folder.empty()) return Problem::Empty;
  const std::string root = RootOf(folder);
  if (root.empty()) return Problem::Relative;
  if (!install::FolderExists(root)) return Problem::MissingRoot;
  // Bytes, not characters: the ANSI calls' buffers count bytes.
  if (folder.size() > kMaxFolderPath || folder.size() + LongestPayloadName() > kMaxFilePath) return Problem::TooLong;
  return Problem::None;
}

}  // namespace

bool IsUsableInstallFolder(const std::string& folder) { return ProblemOf(folder) == Problem::None; }

std::string UnusableFolderMessage(const std::string& folder) {
  const std::string head = "无法使用安装路径“" + folder + "”：";
  const std::string tail = "请重新选择安装路径！";
  switch (ProblemOf(folder)) {
    case Problem::Empty: return "安装路径为空，无法安装。请选择安装路径！";
    case Problem::Relative: return head + "它不是完整的路径，应以驱动器（如“D:\\”）或网络位置（如“\\\\服务器\\共享\\”）开头。" + tail;
    case Problem::MissingRoot: return head + "它所在的驱动器或网络位置不存在。" + tail;
    case Problem::TooLong: return head + "路径太长，安装的文件会超过系统允许的路径长度。" + tail;
    case Problem::None: break;
  }
  return head + tail;
}
