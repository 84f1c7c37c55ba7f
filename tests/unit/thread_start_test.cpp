// A thread the wizard cannot start: a box says so and the program ends with
// 1, instead of waiting on its page for good.
#include <windows.h>

#include <cstdio>
#include <string>

#include "wizard/animations.h"
#include "window_fixture.h"

namespace {

using ThreadStartTest = WindowTest;

// When a close request comes on top of the box: none, while it shows, or
// once it is answered, during the fade.
enum class CloseRequest { None, DuringTheBox, DuringTheFade };

// In the dying process: answers the box the wizard shows, telling stderr
// whether it said what went wrong. Both posts go to the window's thread and
// come in order: a close posted first is dispatched by the box itself, one
// posted after the answer by the fade's first pump.
DWORD WINAPI AnswerBox(void* request) {
  const auto close = static_cast<CloseRequest>(reinterpret_cast<INT_PTR>(request));
  for (;;) {
    if (HWND box = FindWindowA("#32770", "信息：")) {
      char text[512] = "";
      GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
      const bool says = std::string(text).find("无法启动新线程") != std::string::npos;
      std::fprintf(stderr, says ? "box: no thread\n" : "box: other\n");
      std::fflush(stderr);
      if (close == CloseRequest::DuringTheBox) PostMessageW(rt::WizardHwnd(), WM_CLOSE, 0, 0);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      if (close == CloseRequest::DuringTheFade) PostMessageW(rt::WizardHwnd(), WM_CLOSE, 0, 0);
      return 0;
    }
    Sleep(10);
  }
}

void StartWithoutThreads(void (*start)(), CloseRequest close = CloseRequest::None) {
  // Opened: the fade after the box has steps to pump in.
  rt::WriteUnitProperty(rt::Window::Wizard, Unit::窗口EX1, WindowEx::kContentAlpha, 255);
  CloseHandle(CreateThread(nullptr, 0, AnswerBox, reinterpret_cast<void*>(static_cast<INT_PTR>(close)), 0, nullptr));
  rt::testing::FailThreadStarts(true);
  start();
}

TEST_F(ThreadStartTest, AnAnimationThatCannotStartEndsTheProgramWithABox) {
  EXPECT_EXIT(StartWithoutThreads(StartSlideIns), ::testing::ExitedWithCode(1), "box: no thread");
  EXPECT_EXIT(StartWithoutThreads(StartProgressClimb), ::testing::ExitedWithCode(1), "box: no thread");
  EXPECT_FALSE(ProgressClimbRunning());
}

TEST_F(ThreadStartTest, ACloseOnTopOfTheBoxEndsWithTheFailuresCode) {
  for (CloseRequest close : {CloseRequest::DuringTheBox, CloseRequest::DuringTheFade}) {
    EXPECT_EXIT(StartWithoutThreads(StartSlideOuts, close), ::testing::ExitedWithCode(1), "box: no thread")
        << (close == CloseRequest::DuringTheBox ? "during the box" : "during the fade");
  }
}

}  // namespace
