// The payload table with the same eight names and no bytes: the wizard's
// memory without its payload, for the benchmark.
#include "payload/payload.h"

namespace payload {
namespace {
const unsigned char kNoBytes[1] = {};
}

extern "C" const PayloadEntry kPayloadTable[kPayloadCount] = {
    {"\\corvalin.exe", kNoBytes, 0}, {"\\ferrowind.exe", kNoBytes, 0}, {"\\halvoren.exe", kNoBytes, 0},
    {"\\sorbique.exe", kNoBytes, 0}, {"\\pellucor.dll", kNoBytes, 0},  {"\\sorbique.dll", kNoBytes, 0},
    {"\\ferrowind.dll", kNoBytes, 0}, {"\\ostrivel.dll", kNoBytes, 0},
};

}  // namespace payload
