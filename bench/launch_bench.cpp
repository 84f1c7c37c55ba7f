// Start-up and memory of the wizard exe itself, started and clicked from
// outside as a user would: no command line, no mode, nothing it doesn't
// ship with. The references are an empty program that only opens a window,
// and the wizard built without its payload bytes.
#include "benches.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "bench_util.h"
#include "payload/payload.h"
#include "runtime/window_def.h"
#include "wizard/install_folder.h"
#include "wizard/stored_window.h"

namespace bench {
namespace {

constexpr double kStartTimeoutMs = 60000;
constexpr double kStepTimeoutMs = 30000;
// Where the slide-in leaves the agreement panel on the second page.
constexpr int kRulesPanelLeft = 17;
// After the press of "下一步": the caption climb and the slide-ins, with room.
constexpr DWORD kSecondPageWaitMs = 2000;
// After the last file: the shortcuts, the 1000 ms wait, the finish fade-in.
constexpr DWORD kFinishWaitMs = 2500;

// A top-level window of the process with the given outer size, shown or not.
bool SizedWindowOf(DWORD processId, SIZE size) {
  return FindWindowOf(processId, [size](HWND hwnd) {
           RECT rc;
           return GetWindowRect(hwnd, &rc) && rc.right - rc.left == size.cx && rc.bottom - rc.top == size.cy;
         }) != nullptr;
}

class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (!info_.hProcess) return;
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(info_.hProcess, 1);
      WaitForSingleObject(info_.hProcess, 10000);
    }
    CloseHandle(info_.hProcess);
    CloseHandle(info_.hThread);
  }

  // Starts exe and waits for its first window to be shown; the wall time
  // from just before the start, or a negative value. Also notes when a
  // window of the given size first exists, shown or not.
  double StartAndTimeShown(const std::wstring& exe, SIZE windowSize) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    std::wstring commandLine = L"\"" + exe + L"\"";
    const double start = NowMs();
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info_))
      return -1;
    while (NowMs() - start < kStartTimeoutMs) {
      if (createdMs_ < 0 && SizedWindowOf(info_.dwProcessId, windowSize)) createdMs_ = NowMs() - start;
      hwnd_ = ShownWindowOf(info_.dwProcessId);
      if (hwnd_) return NowMs() - start;
      if (WaitForSingleObject(info_.hProcess, 0) != WAIT_TIMEOUT) return -1;
      Sleep(1);
    }
    return -1;
  }

  HWND hwnd() const { return hwnd_; }
  double createdMs() const { return createdMs_; }
  HANDLE process() const { return info_.hProcess; }

 private:
  PROCESS_INFORMATION info_{};
  HWND hwnd_ = nullptr;
  double createdMs_ = -1;
};

bool PollUntil(const std::function<bool()>& done, double timeoutMs) {
  const double end = NowMs() + timeoutMs;
  while (!done()) {
    if (NowMs() > end) return false;
    Sleep(5);
  }
  return true;
}

const rt::UnitDef& StoredUnit(Unit unit) {
  const rt::WindowDef& def = StoredWindowDefinition();
  return *std::find_if(def.units.begin(), def.units.end(), [unit](const rt::UnitDef& u) { return u.id == unit; });
}

// The centre of a stored unit, its panel (if any) standing at parentLeft.
POINT StoredCentre(Unit unit, int parentLeft) {
  const rt::UnitDef& u = StoredUnit(unit);
  POINT p{u.left + u.width / 2, u.top + u.height / 2};
  if (u.parent != Unit::Window) {
    p.x += parentLeft;
    p.y += StoredUnit(u.parent).top;
  }
  return p;
}

SIZE WizardSize() {
  const rt::WindowRecord& r = StoredWindowDefinition().record;
  return SIZE{r.width, r.height};
}

std::vector<std::string> InstallFolders() { return {kDefaultFolder32, kDefaultFolder64}; }

void DeleteInstalledFiles() {
  for (const std::string& folder : InstallFolders())
    for (const payload::PayloadEntry& e : payload::kPayloadTable) DeleteFileA((folder + e.name).c_str());
}

bool LastFileWritten() {
  const char* last = payload::kPayloadTable[payload::kPayloadCount - 1].name;
  for (const std::string& folder : InstallFolders())
    if (GetFileAttributesA((folder + last).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  return false;
}

// Private bytes (commit) and the working set, now.
struct Memory {
  double privateBytes = -1, workingSet = -1;
};

// The committed private memory of the process, region by region: Wine
// leaves the counters' PrivateUsage at 0.
double PrivateBytes(HANDLE process) {
  double bytes = 0;
  MEMORY_BASIC_INFORMATION region;
  for (const char* at = nullptr; VirtualQueryEx(process, at, &region, sizeof(region)) == sizeof(region);
       at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) bytes += double(region.RegionSize);
  }
  return bytes;
}

Memory MemoryOf(HANDLE process) {
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof(memory);
  if (!GetProcessMemoryInfo(process, &memory, sizeof(memory))) return {};
  return {PrivateBytes(process), double(memory.WorkingSetSize)};
}

struct FullRun {
  double startupMs = -1;
  double createdMs = -1;  // the window built, not yet shown
  Memory beforeWrites;    // once the window has faded in
  Memory afterWrites;     // with the finish button shown
};

// Runs the wizard from its start to the finish button shown, clicking it
// through both pages. The child ends with the run: its closing fade would
// measure nothing here.
FullRun RunToFinish(const std::wstring& exe) {
  DeleteInstalledFiles();
  FullRun run;
  Child child;
  run.startupMs = child.StartAndTimeShown(exe, WizardSize());
  run.createdMs = child.createdMs();
  if (run.startupMs < 0) return run;
  const HWND hwnd = child.hwnd();
  // The window leaves layered mode when its fade-in has ended; the main
  // button is enabled right after.
  if (!PollUntil([&] { return !(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED); }, kStepTimeoutMs)) return run;
  Sleep(50);
  run.beforeWrites = MemoryOf(child.process());
  PostClick(hwnd, StoredCentre(Unit::按钮EX1, 0));
  Sleep(kSecondPageWaitMs);
  PostClick(hwnd, StoredCentre(Unit::选择框EX1, kRulesPanelLeft));
  Sleep(100);
  PostClick(hwnd, StoredCentre(Unit::按钮EX1, 0));
  if (!PollUntil(LastFileWritten, kStepTimeoutMs)) return run;
  Sleep(kFinishWaitMs);
  run.afterWrites = MemoryOf(child.process());
  return run;
}

// Start-up to the window shown, and to a window the wizard's size built;
// a start that failed or timed out is no reading.
void TimeStartup(const std::wstring& exe, std::vector<double>* shownMs, std::vector<double>* createdMs,
                 int* failed) {
  Child child;
  const double shown = child.StartAndTimeShown(exe, WizardSize());
  if (shown < 0) {
    ++*failed;
    return;
  }
  shownMs->push_back(shown);
  if (createdMs && child.createdMs() >= 0) createdMs->push_back(child.createdMs());
}

void ReportMemory(const char* name, const FullRun& run) {
  const std::string key = std::string("memory.") + name;
  Report(key + ".before_private_bytes", run.beforeWrites.privateBytes);
  Report(key + ".before_working_set_bytes", run.beforeWrites.workingSet);
  Report(key + ".after_private_bytes", run.afterWrites.privateBytes);
  Report(key + ".after_working_set_bytes", run.afterWrites.workingSet);
}

}  // namespace

void RunLaunchBench(const std::wstring& setup, const std::wstring& bare, const std::wstring& empty, int startups) {
  std::vector<double> setupMs, setupCreatedMs, emptyMs;
  int failed = 0;
  for (int i = 0; i < startups; ++i) {
    TimeStartup(empty, &emptyMs, nullptr, &failed);
    TimeStartup(setup, &setupMs, &setupCreatedMs, &failed);
  }
  // The full runs start the programs too: one more start-up each.
  TimeStartup(empty, &emptyMs, nullptr, &failed);
  const FullRun withPayload = RunToFinish(setup);
  if (withPayload.startupMs >= 0) setupMs.push_back(withPayload.startupMs);
  else ++failed;
  if (withPayload.createdMs >= 0) setupCreatedMs.push_back(withPayload.createdMs);
  const FullRun without = RunToFinish(bare);
  DeleteInstalledFiles();

  Report("startup.failed_starts", failed);
  if (!setupMs.empty()) Report("startup.setup_ms", Median(setupMs));
  if (!setupCreatedMs.empty()) Report("startup.setup_window_built_ms", Median(setupCreatedMs));
  if (!emptyMs.empty()) Report("startup.empty_ms", Median(emptyMs));
  if (!setupMs.empty() && !emptyMs.empty()) Report("startup.ratio", Median(setupMs) / Median(emptyMs));
  ReportMemory("setup", withPayload);
  ReportMemory("bare", without);
}

}  // namespace bench
