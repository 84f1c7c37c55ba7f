// Where the program's libraries come from: the system folder only. An
// installer is run from a download folder, where a DLL named like a system
// library may lie beside it.
#pragma once

#include <windows.h>

namespace rt {

// Keeps every later load by name (the program's own, the shell's, COM's)
// out of the program's folder and the current folder, and sends the
// delay-loaded libraries to the system folder. The program's first call.
void RestrictLibrarySearch();

// The system library name (e.g. "winmm.dll"), loaded from the system folder.
HMODULE LoadSystemLibrary(const char* name);

}  // namespace rt
