// The suite's eight files, carried inside the program as read-only data and
// written out byte for byte by the install.
#pragma once

#include <cstddef>
#include <cstdint>

namespace payload {

struct PayloadEntry {
  const char* name;            // a backslash and the file name: "\corvalin.exe"
  const unsigned char* data;   // the whole file, where the program stores it
  uint32_t size;               // its exact length; the data may hold zeros
};

constexpr int kPayloadCount = 8;

// The table itself is laid out by payload.S, which also carries the bytes;
// these checks keep the two layouts in step on both targets.
static_assert(offsetof(PayloadEntry, name) == 0);
static_assert(offsetof(PayloadEntry, data) == sizeof(void*));
static_assert(offsetof(PayloadEntry, size) == 2 * sizeof(void*));
static_assert(sizeof(PayloadEntry) == 3 * sizeof(void*));

// In install order: corvalin.exe first, ostrivel.dll last.
extern "C" const PayloadEntry kPayloadTable[kPayloadCount];

}  // namespace payload
