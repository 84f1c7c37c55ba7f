#include "runtime/commands.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <vector>

#include "runtime/threads.h"

namespace rt {
namespace {

struct RecordedWindow {
  HWND hwnd;
  bool enabled;
};

BOOL CALLBACK RecordTopLevel(HWND hwnd, LPARAM param) {
  if (!GetParent(hwnd)) {
    reinterpret_cast<std::vector<RecordedWindow>*>(param)->push_back({hwnd, IsWindowEnabled(hwnd) != FALSE});
  }
  return TRUE;
}

}  // namespace

std::string BlankText(int count) { return count < 1 ? std::string() : std::string(size_t(count), ' '); }

int TextLength(const std::string& text) { return int(text.find('\0') == std::string::npos ? text.size() : text.find('\0')); }

bool IsLeadByte(char byte) { return IsDBCSLeadByte(BYTE(byte)) != FALSE; }

int FindTextReverse(const std::string& t, const std::string& s) {
  if (s.empty() || s.size() > t.size()) return -1;
  int found = -1;
  for (size_t i = 0; i + s.size() <= t.size(); ++i) {
    if (t.compare(i, s.size(), s) == 0) found = int(i) + 1;
    if (IsLeadByte(t[i])) ++i;  // step over the trail byte
  }
  return found;
}

std::string TextRight(const std::string& t, int count) {
  if (count <= 0) return {};
  if (size_t(count) >= t.size()) return t;
  return t.substr(t.size() - size_t(count));
}

std::string BrowseForFolder(const std::string& title) {
  HWND active = GetActiveWindow();
  HWND foreground = GetForegroundWindow();
  std::vector<RecordedWindow> windows;
  EnumThreadWindows(GetCurrentThreadId(), RecordTopLevel, reinterpret_cast<LPARAM>(&windows));
  for (const RecordedWindow& w : windows) EnableWindow(w.hwnd, FALSE);

  BROWSEINFOA info{};
  info.hwndOwner = IsWindow(active) ? active : nullptr;
  info.lpszTitle = title.c_str();
  info.ulFlags = BIF_EDITBOX;
  PIDLIST_ABSOLUTE item = SHBrowseForFolderA(&info);

  for (const RecordedWindow& w : windows) {
    if (IsWindow(w.hwnd)) EnableWindow(w.hwnd, w.enabled);
  }
  if (IsWindow(foreground)) SetForegroundWindow(foreground);
  if (IsWindow(active)) SetActiveWindow(active);

  std::string path;
  if (item) {
    char buffer[MAX_PATH] = {};
    if (SHGetPathFromIDListA(item, buffer)) path = buffer;
    IMalloc* malloc = nullptr;
    if (SUCCEEDED(SHGetMalloc(&malloc))) {
      malloc->Free(item);
      malloc->Release();
    }
  }
  return path;
}

int ShowMessageBox(const std::string& text, unsigned flags, const std::string& title) {
  if (!(flags & MB_SYSTEMMODAL)) flags |= MB_TASKMODAL;
  return MessageBoxA(nullptr, text.c_str(), title.c_str(), flags);
}

bool OpenWithShell(const std::string& path, unsigned long* error) {
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  // No async start: the program ends right after.
  info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  info.lpFile = path.c_str();
  info.lpDirectory = "";
  info.nShow = SW_SHOWNORMAL;
  const bool opened = ShellExecuteExA(&info) != FALSE;
  if (error) *error = opened ? ERROR_SUCCESS : GetLastError();
  return opened;
}

void DelayWhileProcessingEvents(int ms) {
  if (ms <= 0) return;
  const DWORD end = GetTickCount() + DWORD(ms);
  for (;;) {
    ProcessPendingEvents();
    ProcessPendingEvents();
    if (int32_t(GetTickCount() - end) > 0) return;
    ProcessPendingEvents();
    ProcessPendingEvents();
  }
}

std::string SystemErrorText(unsigned long code) {
  char* text = nullptr;
  const DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                     FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string result = n ? std::string(text, n) : "错误 " + std::to_string(code);
  if (text) LocalFree(text);
  while (!result.empty() && (result.back() == '\n' || result.back() == '\r' || result.back() == ' ')) result.pop_back();
  return result;
}

}  // namespace rt
