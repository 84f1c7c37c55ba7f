#include "wizard/usable_folder.h"

#include <windows.h>

namespace {

// The root the folder's path starts from: "X:\", "\\server\share\", or ""
// for a path relative to the current folder or drive, which exists.
std::string RootOf(const std::string& folder) {
  if (folder.size() >= 2 && folder[1] == ':') return folder.substr(0, 2) + "\\";
  if (folder.rfind("\\\\", 0) == 0) {
    const size_t server = folder.find('\\', 2);
    if (server == std::string::npos || server == 2) return folder + "\\";
    const size_t share = folder.find('\\', server + 1);
    return (share == std::string::npos ? folder : folder.substr(0, share)) + "\\";
  }
  return {};
}

}  // namespace

bool IsUsableInstallFolder(const std::string& folder) {
  if (folder.empty()) return false;
  const std::string root = RootOf(folder);
  if (root.empty()) return true;
  const DWORD attributes = GetFileAttributesA(root.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string UnusableFolderMessage(const std::string& folder) {
  if (folder.empty()) return "安装路径为空，无法安装。请选择安装路径！";
  return "无法使用安装路径“" + folder + "”：它所在的驱动器或网络位置不存在。请重新选择安装路径！";
}
