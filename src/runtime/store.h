// The live units: every property value the window holds, behind one lock so
// that any thread may read or write while the window's thread draws.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/lock.h"
#include "runtime/window_def.h"

namespace rt {

struct UnitRecord {
  const UnitDef* def = nullptr;
  Kind kind = Kind::Window;
  Unit parent = kWindowUnit;
  int32_t left = 0, top = 0, width = 0, height = 0, tag = 0;
  int32_t visible = 1, disabled = 0;
  std::string pointer;  // byte set: 4-byte little-endian index of a standard pointer
  Value props[prop::kPropertyCount];
  uint32_t lookVersion = 1;  // bumped whenever the unit's own drawing changes
};

Lock& StoreLock();
// Caller holds StoreLock().
UnitRecord& Record(Unit unit);
// Every record, indexed by unit. Caller holds StoreLock().
const std::vector<UnitRecord>& Records();

// Makes one record per unit of the definition, at its initial values.
void ResetStore(const WindowDef& def);

// Whether the window's thread is blocked waiting for messages (a wait
// dispatches nothing). Caller holds StoreLock().
bool WindowThreadWaits();
void SetWindowThreadWaits(bool waits);

// The window needs drawing again; the repaint tick takes the mark.
void MarkForRepaint();
bool TakeRepaintMark();

}  // namespace rt
