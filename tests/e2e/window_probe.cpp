// What the end-to-end tests need to see from inside Wine, where X can't:
//
//   window_probe texts TITLE   every shown top-level window titled TITLE: a
//                              line "window", a tab and the title, then one
//                              line per child window: "child CLASS shown" (or
//                              hidden), " icon" when it shows an icon, a tab
//                              and its text; all UTF-8
//   window_probe hold PATH     opens PATH with no sharing, prints "held" and
//                              keeps it open until standard input ends
//   window_probe processes     every process of the session: its exe's full
//                              path where it can be read, else its exe name
//   window_probe restore TITLE restores every top-level window titled TITLE
//                              as its window menu's "restore" does
//
// Exit code 0 on success, 1 when no window was found or the file wouldn't
// open.
#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <string>

namespace {

struct Handle {
  HANDLE h;
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

std::string Utf8(const std::wstring& text) {
  std::string out(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), int(out.size()), nullptr, nullptr);
  out.resize(out.size() - 1);
  return out;
}

std::wstring TextOf(HWND hwnd) {
  std::wstring text(GetWindowTextLengthW(hwnd) + 1, L'\0');
  text.resize(GetWindowTextW(hwnd, text.data(), int(text.size())));
  return text;
}

// Newlines inside a text would split its line.
std::string OneLine(const std::wstring& text) {
  std::string line = Utf8(text);
  for (char& c : line) {
    if (c == '\n') c = ' ';
    if (c == '\r') c = ' ';
  }
  return line;
}

BOOL CALLBACK PrintChild(HWND child, LPARAM) {
  wchar_t kind[64] = {};
  GetClassNameW(child, kind, 64);
  // A message box keeps its icon's static even when it shows no icon.
  const bool icon = SendMessageW(child, STM_GETICON, 0, 0) != 0;
  std::printf("child %s %s%s\t%s\n", Utf8(kind).c_str(), IsWindowVisible(child) ? "shown" : "hidden",
              icon ? " icon" : "", OneLine(TextOf(child)).c_str());
  return TRUE;
}

struct Search {
  std::wstring title;
  int found = 0;
};

BOOL CALLBACK PrintIfTitled(HWND hwnd, LPARAM param) {
  Search& search = *reinterpret_cast<Search*>(param);
  if (!IsWindowVisible(hwnd) || TextOf(hwnd) != search.title) return TRUE;
  ++search.found;
  std::printf("window\t%s\n", OneLine(search.title).c_str());
  EnumChildWindows(hwnd, PrintChild, 0);
  return TRUE;
}

int PrintTexts(const wchar_t* title) {
  Search search{title};
  EnumWindows(PrintIfTitled, reinterpret_cast<LPARAM>(&search));
  return search.found > 0 ? 0 : 1;
}

BOOL CALLBACK RestoreIfTitled(HWND hwnd, LPARAM param) {
  Search& search = *reinterpret_cast<Search*>(param);
  if (TextOf(hwnd) != search.title) return TRUE;
  ++search.found;
  PostMessageW(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
  return TRUE;
}

int Restore(const wchar_t* title) {
  Search search{title};
  EnumWindows(RestoreIfTitled, reinterpret_cast<LPARAM>(&search));
  return search.found > 0 ? 0 : 1;
}

int Hold(const wchar_t* path) {
  Handle file{CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (file.h == INVALID_HANDLE_VALUE) {
    std::printf("cannot open: error %lu\n", GetLastError());
    return 1;
  }
  std::printf("held\n");
  std::fflush(stdout);
  while (std::getchar() != EOF) {
  }
  return 0;
}

int PrintProcesses() {
  Handle snapshot{CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0)};
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.h, &entry); more; more = Process32NextW(snapshot.h, &entry)) {
    std::wstring exe = entry.szExeFile;
    if (HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID)) {
      wchar_t path[MAX_PATH];
      DWORD size = MAX_PATH;
      if (QueryFullProcessImageNameW(process, 0, path, &size)) exe.assign(path, size);
      CloseHandle(process);
    }
    std::printf("%s\n", Utf8(exe).c_str());
  }
  return 0;
}

}  // namespace

int main() {
  // The wide command line: main's argv would be in the ANSI code page.
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  const std::wstring command = argc >= 2 ? argv[1] : L"";
  if (command == L"texts" && argc == 3) return PrintTexts(argv[2]);
  if (command == L"hold" && argc == 3) return Hold(argv[2]);
  if (command == L"processes" && argc == 2) return PrintProcesses();
  if (command == L"restore" && argc == 3) return Restore(argv[2]);
  std::fprintf(stderr, "usage: window_probe texts TITLE | hold PATH | processes | restore TITLE\n");
  return 2;
}
