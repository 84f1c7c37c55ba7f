#include "wizard/install_folder.h"

#include <windows.h>

#include "runtime/commands.h"
#include "runtime/kinds.h"
#include "runtime/properties.h"
#include "wizard/units.h"

namespace {

constexpr char kProductFolder[] = "Quillmere";
constexpr char kBrowseTitle[] = "请选择安装路径！";

using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);

}  // namespace

int32_t Is64BitWindows() {
  // A 64-bit process runs only on 64-bit Windows, and is never under WOW64.
  if constexpr (sizeof(void*) == 8) return 1;
  std::string buffer = rt::BlankText(256);
  const UINT n = GetSystemDirectoryA(buffer.data(), 256);
  HMODULE kernel = nullptr;
  if (n > 0) kernel = LoadLibraryA((buffer.substr(0, buffer.find('\0')) + "\\kernel32.dll").c_str());
  if (!kernel) kernel = LoadLibraryA("kernel32.dll");
  if (!kernel) return 0;
  // Looked up, never bound at load: an old kernel32 lacks it.
  auto isWow64 = reinterpret_cast<IsWow64ProcessFn>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "IsWow64Process")));
  BOOL flag = FALSE;
  if (isWow64 && !isWow64(GetCurrentProcess(), &flag)) {
    FreeLibrary(kernel);
    return 0;
  }
  return flag;
}

std::string FolderFromChoice(const std::string& chosen, const std::string& current) {
  // A cancel, or an item with no file-system path, keeps what the box held.
  if (chosen.empty()) return current;
  const int len = rt::TextLength(chosen);
  const int pos = rt::FindTextReverse(chosen, "\\");
  if (rt::TextRight(chosen, len - pos) == kProductFolder) return chosen;
  // A trailing separator is a real backslash character, not the trail byte
  // of a double-byte character.
  if (pos == len) return chosen + kProductFolder;
  return chosen + "\\" + kProductFolder;
}

void OnBrowseClick() {
  const std::string chosen = rt::BrowseForFolder(kBrowseTitle);
  const std::string current =
      rt::ReadUnitProperty(rt::Window::Wizard, Unit::编辑框EX1, EditboxEx::kContent).Text();
  const std::string folder = FolderFromChoice(chosen, current);
  if (folder != current) rt::WriteUnitProperty(rt::Window::Wizard, Unit::编辑框EX1, EditboxEx::kContent, folder);
}
