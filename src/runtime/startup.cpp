// The platform's start-up code, linked into the exe itself (from a library
// the C runtime's reference to WinMain would come too late).
#include <windows.h>

#include "runtime/program.h"
#include "runtime/startup.h"
#include "runtime/system_libraries.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  rt::RestrictLibrarySearch();
  int code = ProgramStart();
  rt::ExitProgram(code);
}
