#include "runtime/system_libraries.h"

#include <delayimp.h>

#include <cstring>

namespace rt {
namespace {

using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);

// Windows 8 on, and 7 and Vista with KB2533623: the search order can be
// cut down to the system folder, and LoadLibraryEx takes the
// LOAD_LIBRARY_SEARCH_* flags.
bool gSystemFolderOnly = false;

// Libraries that system code loads by name on its own, on paths that can
// miss the restricted order: every such load where the update is missing;
// the delay-loads inside the system's own libraries on some loaders (Wine's
// GDI+ loads windowscodecs, which imports propsys). Loaded here from the
// system folder first, they are found already loaded. Missing ones are
// skipped.
constexpr const char* kLoadedFirst[] = {
    "uxtheme.dll", "dwmapi.dll",   "propsys.dll",  "windowscodecs.dll", "msimg32.dll",
    "version.dll", "cryptbase.dll", "userenv.dll", "profapi.dll",       "linkinfo.dll",
    "ntshrui.dll", "apphelp.dll"};

FARPROC WINAPI OnDelayLoad(unsigned notice, PDelayLoadInfo info) {
  if (notice != dliNotePreLoadLibrary) return nullptr;
  return reinterpret_cast<FARPROC>(LoadSystemLibrary(info->szDll));
}

}  // namespace

void RestrictLibrarySearch() {
  // Looked up, never bound at load: a Windows without the update lacks it.
  auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
  gSystemFolderOnly = setDefault && setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
  // Drops the current folder - the program's own from start-up on - also
  // from the order a full-path load with LOAD_WITH_ALTERED_SEARCH_PATH
  // (COM's servers) uses, and, without the update, from the plain order.
  SetDllDirectoryW(L"");
  __pfnDliNotifyHook2 = OnDelayLoad;
  for (const char* name : kLoadedFirst) LoadSystemLibrary(name);
}

HMODULE LoadSystemLibrary(const char* name) {
  if (gSystemFolderOnly) return LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  char path[MAX_PATH];
  const UINT n = GetSystemDirectoryA(path, MAX_PATH);
  if (n == 0 || n + 1 + std::strlen(name) >= MAX_PATH) return nullptr;
  path[n] = '\\';
  std::strcpy(path + n + 1, name);
  return LoadLibraryA(path);
}

}  // namespace rt
