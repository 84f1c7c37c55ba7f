// The services every handler and animation uses: unit properties, event
// pumping, sleeping, threads and the end of the program. Safe to call from
// any thread unless a comment says otherwise.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/value.h"
#include "wizard/units.h"

namespace rt {

// The program has one window; calls still name it so a unit is always
// addressed as window + unit + index.
enum class Window { Wizard };

Value ReadUnitProperty(Window window, Unit unit, int index);
void WriteUnitProperty(Window window, Unit unit, int index, const Value& value);

// Dispatches what is already waiting in the calling thread's queue and
// returns; never waits. A worker thread has no queue: returns at once.
void ProcessPendingEvents();

// Sleeps at least ms (negative counts as 0) without dispatching anything.
void SleepMs(int ms);

using ThreadEntry = void (*)();
// Starts a detached thread running entry; nobody can wait for or stop it.
bool StartThread(ThreadEntry entry);

// Ends the program with code. Never returns.
[[noreturn]] void ExitProgram(int code);

}  // namespace rt
