// Stands in for a system library planted beside the installer. Whatever
// loads it leaves a mark: "<this file>.loaded" beside it, one line per
// loading process naming that process's exe.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID reserved) {
  (void)reserved;
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  wchar_t mark[MAX_PATH + 8];
  DWORD n = GetModuleFileNameW(self, mark, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return TRUE;
  lstrcpyW(mark + n, L".loaded");

  wchar_t process[MAX_PATH];
  DWORD length = GetModuleFileNameW(NULL, process, MAX_PATH);
  char line[4 * MAX_PATH + 2];
  int size = WideCharToMultiByte(CP_UTF8, 0, process, (int)length, line, 4 * MAX_PATH, NULL, NULL);
  line[size++] = '\n';

  HANDLE file = CreateFileW(mark, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) return TRUE;
  DWORD written;
  WriteFile(file, line, (DWORD)size, &written, NULL);
  CloseHandle(file);
  return TRUE;
}
