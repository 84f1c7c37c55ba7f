// What every part of the benchmark shares: the clock, the statistics, the
// printed results, pumping the window's thread, finding a window and
// clicking into it, and a log of property writes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/value.h"
#include "wizard/units.h"

namespace bench {

// Milliseconds from the performance counter.
double NowMs();

double Mean(const std::vector<double>& values);
double Median(std::vector<double> values);
// The value below which p (0..1) of the values lie, nearest rank.
double Percentile(std::vector<double> values, double p);

// One result line for scripts/bench.sh: "bench <key> <value>".
void Report(const std::string& key, double value);

// Dispatches the calling thread's messages until done() or timeoutMs has
// passed, waiting for messages in between; returns done().
bool PumpUntil(const std::function<bool()>& done, double timeoutMs);
void PumpFor(double ms);

// The first top-level window of the process that passes test, or nullptr.
HWND FindWindowOf(DWORD processId, const std::function<bool(HWND)>& test);
// The visible top-level window of the process, or nullptr.
HWND ShownWindowOf(DWORD processId);

// Prints the timer resolution this process runs with (NtQueryTimerResolution:
// the current one, in ms), as timer.<part>.current_ms.
void ReportTimerResolution(const std::string& part);

// Shows the window just built. Its visible property already reads 1 then,
// so writing 1 alone would change nothing.
void ShowBuiltWindow();

// A left click at p (client coordinates), as the mouse would post it.
void PostClick(HWND hwnd, POINT p);

// Where a unit of the live window is, in client coordinates: the centre of
// its visible part. Window's thread.
POINT LiveCentre(Unit unit);

int32_t ReadInt(Unit unit, int index);
std::string ReadText(Unit unit, int index);
void Write(Unit unit, int index, const rt::Value& value);

// Every property write from any thread, with its time, while installed.
class WriteLog {
 public:
  struct Entry {
    double ms;
    Unit unit;
    int index;
    int32_t value;
    bool isInt;  // texts and byte sets are logged by place only
  };

  // Installs itself as the runtime's write observer; call while no other
  // thread writes.
  void Start();
  void Stop();

  // Time of the first write to (unit, index), or of the first one of the
  // integer value; negative when there was none.
  double First(Unit unit, int index) const;
  double FirstOf(Unit unit, int index, int32_t value) const;

 private:
  mutable std::mutex lock_;
  std::vector<Entry> entries_;
};

}  // namespace bench
