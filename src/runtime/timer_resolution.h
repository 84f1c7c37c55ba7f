// The 1 ms timer resolution the program asks for while it runs. Windows
// rounds every sleep and window timer up to its default 15.6 ms tick
// otherwise, so each 2 ms step of an animation would take about 16 ms.
#pragma once

namespace rt {

// Asks for 1 ms resolution; once. Window's thread, at start-up.
void RequestFineTimers();
// Gives the request back, if one was made. On every way out.
void ReleaseFineTimers();

namespace testing {
// Replaces timeBeginPeriod and timeEndPeriod for the timer resolution
// request; forgets any request made. Window's thread, before start-up.
using TimerPeriodCall = unsigned(__stdcall*)(unsigned periodMs);
void SetTimerPeriodCalls(TimerPeriodCall begin, TimerPeriodCall end);
}  // namespace testing

}  // namespace rt
