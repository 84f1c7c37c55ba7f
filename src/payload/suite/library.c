/* One of the suite's libraries. Built once per library with its own
   LIBRARY_NAME, so no two libraries share an image. */
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  (void)instance;
  (void)reason;
  (void)reserved;
  return TRUE;
}

__declspec(dllexport) const char* SuiteLibraryName(void) {
  return LIBRARY_NAME;
}
