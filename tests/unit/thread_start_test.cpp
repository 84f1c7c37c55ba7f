// A thread the wizard cannot start: a box says so and the program ends with
// 1, instead of waiting on its page for good.
#include <windows.h>

#include <cstdio>
#include <string>

#include "wizard/animations.h"
#include "window_fixture.h"

namespace {

using ThreadStartTest = WindowTest;

// In the dying process: answers the box the wizard shows, telling stderr
// whether it said what went wrong.
DWORD WINAPI AnswerBox(void*) {
  for (;;) {
    if (HWND box = FindWindowA("#32770", "信息：")) {
      char text[512] = "";
      GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
      const bool says = std::string(text).find("无法启动新线程") != std::string::npos;
      std::fprintf(stderr, says ? "box: no thread\n" : "box: other\n");
      std::fflush(stderr);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      return 0;
    }
    Sleep(10);
  }
}

void StartWithoutThreads(void (*start)()) {
  CloseHandle(CreateThread(nullptr, 0, AnswerBox, nullptr, 0, nullptr));
  rt::testing::FailThreadStarts(true);
  start();
}

TEST_F(ThreadStartTest, AnAnimationThatCannotStartEndsTheProgramWithABox) {
  EXPECT_EXIT(StartWithoutThreads(StartSlideIns), ::testing::ExitedWithCode(1), "box: no thread");
  EXPECT_EXIT(StartWithoutThreads(StartProgressClimb), ::testing::ExitedWithCode(1), "box: no thread");
  EXPECT_FALSE(ProgressClimbRunning());
}

}  // namespace
