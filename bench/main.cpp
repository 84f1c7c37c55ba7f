// The benchmark's Windows side. One part per run, named by the first
// argument; each prints "bench <key> <value>" lines for scripts/bench.sh.
//
//   QuillmereBench frames SAMPLES
//   QuillmereBench animations ROUNDS
//   QuillmereBench writes FOLDER REPS
//   QuillmereBench flow
//   QuillmereBench launch SETUP.exe BARE.exe EMPTY.exe STARTUPS
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "benches.h"

namespace {

std::wstring Wide(const char* text) {
  const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  std::wstring wide(n > 0 ? n - 1 : 0, L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), n);
  return wide;
}

int Usage() {
  std::fprintf(stderr, "usage: QuillmereBench frames N | animations N | writes FOLDER N | flow | "
                       "launch SETUP BARE EMPTY N\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string part = argv[1];
  if (part == "frames" && argc == 3) bench::RunFrameBench(std::atoi(argv[2]));
  else if (part == "animations" && argc == 3) bench::RunAnimationBench(std::atoi(argv[2]));
  else if (part == "writes" && argc == 4) bench::RunWriteBench(argv[2], std::atoi(argv[3]));
  else if (part == "flow" && argc == 2) bench::RunFlowBench();
  else if (part == "launch" && argc == 6) bench::RunLaunchBench(Wide(argv[2]), Wide(argv[3]), Wide(argv[4]), std::atoi(argv[5]));
  else return Usage();
  std::fflush(stdout);
  // Animation threads may still be running: end here, as the wizard does,
  // rather than run the static destructors under them.
  ExitProcess(0);
}
