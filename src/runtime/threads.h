// Pumping, sleeping and detached threads. Safe to call from any thread.
#pragma once

#include <windows.h>

namespace rt {

// Dispatches what is already waiting in the calling thread's queue and
// returns; never waits. A worker thread has no queue: returns at once.
void ProcessPendingEvents();

// Blocks the window's thread until a message comes or one of the handles
// is signalled; returns as MsgWaitForMultipleObjectsEx does. Meanwhile
// another thread's move is stored without waking it.
DWORD WaitForMessages(DWORD count, const HANDLE* handles);

// Sleeps at least ms (negative counts as 0) without dispatching anything.
void SleepMs(int ms);

using ThreadEntry = void (*)();
// Starts a detached thread running entry; nobody can wait for or stop it.
bool StartThread(ThreadEntry entry);

namespace testing {
// While set, StartThread fails as when the system has no room for a thread.
void FailThreadStarts(bool fail);
}  // namespace testing

}  // namespace rt
