// Closing the window, and the finish button.
#pragma once

// Back to layered mode, then the window and the finish button fade
// together by one every 2 ms until the window is transparent.
void ClosingFade();

// The exit code a close request ends with from now on (0 until an install
// step has failed or a thread could not start).
void SetCloseExitCode(int code);

// Whether a close request or the finish button has begun the closing fade:
// from then on no timer starts install work, the process ends with the fade.
bool ClosingBegun();

[[noreturn]] void OnWindowClosing();
[[noreturn]] void OnFinishClick();
