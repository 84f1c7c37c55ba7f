#include "payload/payload.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "install/file_commands.h"

namespace {

using payload::kPayloadCount;
using payload::kPayloadTable;
using payload::PayloadEntry;

struct Expected {
  const char* name;
  uint32_t size;
  bool library;
};

constexpr Expected kExpected[kPayloadCount] = {
    {"\\corvalin.exe", 867840, false},  {"\\ferrowind.exe", 718848, false},
    {"\\halvoren.exe", 660992, false},  {"\\sorbique.exe", 666112, false},
    {"\\pellucor.dll", 257024, true},   {"\\sorbique.dll", 242688, true},
    {"\\ferrowind.dll", 242688, true},  {"\\ostrivel.dll", 242688, true},
};

uint16_t Read16(const PayloadEntry& entry, uint32_t offset) {
  uint16_t value;
  std::memcpy(&value, entry.data + offset, sizeof value);
  return value;
}

uint32_t Read32(const PayloadEntry& entry, uint32_t offset) {
  uint32_t value;
  std::memcpy(&value, entry.data + offset, sizeof value);
  return value;
}

testing::AssertionResult Is32BitGuiImage(const PayloadEntry& entry,
                                         bool library) {
  constexpr uint16_t kMachineI386 = 0x14C;
  constexpr uint16_t kOptionalHeaderPe32 = 0x10B;
  constexpr uint16_t kSubsystemGui = 2;
  constexpr uint16_t kFileDll = 0x2000;
  if (entry.size < 0x40 || std::memcmp(entry.data, "MZ", 2) != 0) {
    return testing::AssertionFailure() << "no MZ header";
  }
  const uint32_t pe = Read32(entry, 0x3C);
  const uint32_t optional = pe + 24;
  if (optional + 70 > entry.size ||
      std::memcmp(entry.data + pe, "PE\0\0", 4) != 0) {
    return testing::AssertionFailure() << "no PE header";
  }
  if (Read16(entry, pe + 4) != kMachineI386) {
    return testing::AssertionFailure() << "machine " << Read16(entry, pe + 4);
  }
  if (Read16(entry, optional) != kOptionalHeaderPe32) {
    return testing::AssertionFailure() << "not a PE32 optional header";
  }
  if (Read16(entry, optional + 68) != kSubsystemGui) {
    return testing::AssertionFailure()
           << "subsystem " << Read16(entry, optional + 68);
  }
  if (((Read16(entry, pe + 22) & kFileDll) != 0) != library) {
    return testing::AssertionFailure() << (library ? "not a DLL" : "a DLL");
  }
  return testing::AssertionSuccess();
}

TEST(PayloadTable, HoldsTheEightFilesInInstallOrderWithTheirExactSizes) {
  uint64_t total = 0;
  for (int i = 0; i < kPayloadCount; ++i) {
    EXPECT_STREQ(kPayloadTable[i].name, kExpected[i].name);
    EXPECT_EQ(kPayloadTable[i].size, kExpected[i].size) << kExpected[i].name;
    total += kPayloadTable[i].size;
  }
  EXPECT_EQ(total, 3898880u);
}

TEST(PayloadTable, EveryContentIsA32BitWindowsGuiImageOfItsKind) {
  for (int i = 0; i < kPayloadCount; ++i) {
    EXPECT_TRUE(Is32BitGuiImage(kPayloadTable[i], kExpected[i].library))
        << kPayloadTable[i].name;
  }
}

TEST(PayloadTable, NoTwoEntriesShareAContent) {
  for (int i = 0; i < kPayloadCount; ++i) {
    for (int j = i + 1; j < kPayloadCount; ++j) {
      if (kPayloadTable[i].size != kPayloadTable[j].size) continue;
      EXPECT_NE(kPayloadTable[i].data, kPayloadTable[j].data);
      EXPECT_NE(std::memcmp(kPayloadTable[i].data, kPayloadTable[j].data,
                            kPayloadTable[i].size),
                0)
          << kPayloadTable[i].name << " and " << kPayloadTable[j].name;
    }
  }
}

TEST(PayloadTable, ContentsStayInReadOnlyMemoryOfTheProgram) {
  for (const PayloadEntry& entry : kPayloadTable) {
    MEMORY_BASIC_INFORMATION info{};
    ASSERT_NE(VirtualQuery(entry.data, &info, sizeof info), 0u) << entry.name;
    EXPECT_EQ(info.Type, static_cast<DWORD>(MEM_IMAGE)) << entry.name;
    EXPECT_EQ(info.Protect, static_cast<DWORD>(PAGE_READONLY)) << entry.name;
    EXPECT_EQ(info.AllocationBase, GetModuleHandleA(nullptr)) << entry.name;
  }
}

// What the install does with each entry: the file written holds every byte,
// zeros included, and nothing more.
TEST(PayloadTable, EachEntryIsWrittenOutWholePastItsZeroBytes) {
  char temp[MAX_PATH];
  ASSERT_NE(GetTempPathA(MAX_PATH, temp), 0u);
  std::string folder = std::string(temp) + "qm_payload_" +
                       std::to_string(GetCurrentProcessId());
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  for (const PayloadEntry& entry : kPayloadTable) {
    const unsigned char* end = entry.data + entry.size;
    ASSERT_LT(std::find(entry.data, end, 0), end - 1) << entry.name;
    EXPECT_NE(std::find(end - 4096, end, 0), end)
        << entry.name << ": no zero byte near the end";

    std::string path = folder + entry.name;
    ASSERT_TRUE(install::WriteBytesToFile(path, entry.data, entry.size))
        << entry.name;
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> written{std::istreambuf_iterator<char>(file),
                                       std::istreambuf_iterator<char>()};
    file.close();
    EXPECT_EQ(written.size(), entry.size) << entry.name;
    EXPECT_TRUE(std::equal(written.begin(), written.end(), entry.data, end))
        << entry.name;
    DeleteFileA(path.c_str());
  }
  RemoveDirectoryA(folder.c_str());
}

}  // namespace
