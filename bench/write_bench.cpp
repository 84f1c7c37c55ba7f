// Install writes: the eight payload files written from the table in the
// program image, as the install writes them, against copying the same
// eight files on the same disk and against plain writes from the heap.
#include "benches.h"

#include <windows.h>
#include <ole2.h>

#include <functional>
#include <vector>

#include "bench_util.h"
#include "install/file_commands.h"
#include "payload/payload.h"

namespace bench {
namespace {

void DeleteOutputs(const std::string& folder) {
  for (const payload::PayloadEntry& e : payload::kPayloadTable) DeleteFileA((folder + e.name).c_str());
}

using WriteOne = std::function<void(const payload::PayloadEntry&, const std::string& path)>;

double TimeWrites(const std::string& folder, const WriteOne& write) {
  DeleteOutputs(folder);
  const double start = NowMs();
  for (const payload::PayloadEntry& e : payload::kPayloadTable) write(e, folder + e.name);
  return NowMs() - start;
}

}  // namespace

void RunWriteBench(const std::string& folder, int reps) {
  const std::string sources = folder + "\\source", out = folder + "\\out";
  CreateDirectoryA(folder.c_str(), nullptr);
  CreateDirectoryA(sources.c_str(), nullptr);
  CreateDirectoryA(out.c_str(), nullptr);
  std::vector<std::vector<unsigned char>> heap;
  for (const payload::PayloadEntry& e : payload::kPayloadTable) {
    install::WriteBytesToFile(sources + e.name, e.data, e.size);
    heap.emplace_back(e.data, e.data + e.size);
  }

  const auto fromTable = [](const payload::PayloadEntry& e, const std::string& path) {
    install::WriteBytesToFile(path, e.data, e.size);
  };
  const auto copy = [&](const payload::PayloadEntry& e, const std::string& path) {
    CopyFileA((sources + e.name).c_str(), path.c_str(), FALSE);
  };
  const auto plain = [&](const payload::PayloadEntry& e, const std::string& path) {
    const std::vector<unsigned char>& bytes = heap[&e - payload::kPayloadTable];
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    CloseHandle(file);
  };

  std::vector<double> table, copies, plains;
  for (int rep = 0; rep < reps; ++rep) {
    // Rotated, so no method always follows the same one.
    for (int k = 0; k < 3; ++k) {
      switch ((rep + k) % 3) {
        case 0: table.push_back(TimeWrites(out, fromTable)); break;
        case 1: copies.push_back(TimeWrites(out, copy)); break;
        case 2: plains.push_back(TimeWrites(out, plain)); break;
      }
    }
  }
  DeleteOutputs(out);

  // The rest of the install step, for the flow's account: its two shortcuts.
  OleInitialize(nullptr);
  std::vector<double> shortcuts;
  for (int rep = 0; rep < reps; ++rep) {
    const double start = NowMs();
    for (const char* name : {"\\Quillmere", "\\Quillmere2"})
      install::CreateShortcut(out + name, out + payload::kPayloadTable[0].name);
    shortcuts.push_back(NowMs() - start);
  }
  Report("writes.shortcuts_ms", Median(shortcuts));
  Report("writes.payload_ms", Median(table));
  Report("writes.copyfile_ms", Median(copies));
  Report("writes.plain_ms", Median(plains));
  Report("writes.vs_copyfile", Median(table) / Median(copies));
  Report("writes.vs_plain", Median(table) / Median(plains));
}

}  // namespace bench
