// The start-up code's call into the program.
#pragma once

// The program's own start routine, called by the start-up code once the C
// runtime is ready; its result is the exit code.
int ProgramStart();
