// Closing the window, and the finish button.
#pragma once

// Back to layered mode, then the window and the finish button fade
// together by one every 2 ms until the window is transparent.
void ClosingFade();

[[noreturn]] void OnWindowClosing();
[[noreturn]] void OnFinishClick();
