#include "runtime/store.h"

#include <algorithm>

namespace rt {
namespace {

Lock gLock;
std::vector<UnitRecord> gRecords;  // indexed by unit
std::atomic<bool> gRepaintMarked{false};
bool gWindowThreadWaits = false;  // guarded by gLock

}  // namespace

Lock& StoreLock() { return gLock; }

UnitRecord& Record(Unit unit) { return gRecords[static_cast<size_t>(unit)]; }

const std::vector<UnitRecord>& Records() { return gRecords; }

void ResetStore(const WindowDef& def) {
  std::lock_guard<rt::Lock> hold(gLock);
  size_t count = 0;
  for (const UnitDef& u : def.units) count = std::max(count, static_cast<size_t>(u.id) + 1);
  gRecords.assign(count, UnitRecord{});
  for (const UnitDef& u : def.units) {
    UnitRecord& r = Record(u.id);
    r = UnitRecord{};
    r.def = &u;
    r.kind = u.kind;
    r.parent = u.parent;
    r.left = u.left;
    r.top = u.top;
    r.width = u.width;
    r.height = u.height;
    r.pointer = std::string(4, '\0');
    for (const PropertyInit& p : u.properties) {
      if (p.index >= prop::kFirstKindProperty) r.props[p.index] = p.value;
      else if (p.index == prop::kVisible) r.visible = p.value.Int();
      else if (p.index == prop::kDisabled) r.disabled = p.value.Int();
      else if (p.index == prop::kMousePointer) r.pointer = p.value.Bytes();
    }
  }
  gRepaintMarked = true;
}

bool WindowThreadWaits() { return gWindowThreadWaits; }

void SetWindowThreadWaits(bool waits) {
  std::lock_guard<rt::Lock> hold(gLock);
  gWindowThreadWaits = waits;
}

void MarkForRepaint() { gRepaintMarked.store(true, std::memory_order_release); }

bool TakeRepaintMark() { return gRepaintMarked.exchange(false, std::memory_order_acq_rel); }

}  // namespace rt
