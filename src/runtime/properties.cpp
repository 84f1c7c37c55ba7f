#include "runtime/properties.h"

#include <windows.h>

#include "runtime/program.h"
#include "runtime/store.h"
#include "runtime/window.h"
#include "runtime/write_rules.h"

namespace rt {
namespace {

struct WriteRequest {
  Unit unit;
  int index;
  const Value* value;
  HANDLE done;  // set once the window's thread has carried the write out
};

testing::WriteObserver gObserver;

Value ReadLocked(const UnitRecord& r, int index) {
  switch (index) {
    case prop::kLeft: return r.left;
    case prop::kTop: return r.top;
    case prop::kWidth: return r.width;
    case prop::kHeight: return r.height;
    case prop::kTag: return r.tag;
    case prop::kVisible: return r.visible;
    case prop::kDisabled: return r.disabled;
    case prop::kMousePointer: return Value::ByteSet(r.pointer);
    default: return index < prop::kPropertyCount ? r.props[index] : Value();
  }
}

void StoreLocked(UnitRecord& r, int index, const Value& v) {
  switch (index) {
    case prop::kLeft: r.left = v.Int(); break;
    case prop::kTop: r.top = v.Int(); break;
    case prop::kWidth: r.width = v.Int(); break;
    case prop::kHeight: r.height = v.Int(); break;
    case prop::kTag: r.tag = v.Int(); break;
    case prop::kVisible: r.visible = v.Int(); break;
    case prop::kDisabled: r.disabled = v.Int(); break;
    case prop::kMousePointer: r.pointer = v.Bytes(); break;
    default: r.props[index] = v; break;
  }
}

// Stores the value and marks the window; false when nothing changed. The
// window's own visible is the one exception: it is stored as shown before
// the window first is. Caller holds StoreLock().
bool StoreChange(Unit unit, int index, const Value& stored) {
  UnitRecord& r = Record(unit);
  const bool showsWindow = unit == kWindowUnit && index == prop::kVisible;
  if (ReadLocked(r, index) == stored && !showsWindow) return false;
  StoreLocked(r, index, stored);
  if (ChangesLook(r.kind, index)) ++r.lookVersion;
  MarkForRepaint();
  return true;
}

// A move needs no window call. While the window's thread waits for
// messages it would carry the move out first thing on waking: stored here
// at once, as if it had, without the two wake-ups.
bool MoveWhileWindowThreadWaits(Unit unit, int index, const Value& value) {
  if (index != prop::kLeft && index != prop::kTop) return false;
  std::lock_guard<rt::Lock> hold(StoreLock());
  if (!WindowThreadWaits()) return false;
  StoreChange(unit, index, StoredValue(Record(unit), index, value));
  return true;
}

// Stores the value; the effects that need a window call follow outside the
// lock. Runs on the window's thread whenever NeedsWindowThread says so.
void ApplyWrite(Unit unit, int index, const Value& value) {
  Kind kind;
  Value stored;
  {
    std::lock_guard<rt::Lock> hold(StoreLock());
    kind = Record(unit).kind;
    stored = StoredValue(Record(unit), index, value);
    if (!StoreChange(unit, index, stored)) return;
  }
  if (kind == Kind::Timer && index == Timer::kPeriod) ApplyTimerPeriod(unit, stored.Int());
  WindowHost* host = Host();
  if (!host) return;
  if (unit == kWindowUnit && index == prop::kVisible) host->ApplyVisible(stored.Int() != 0);
  else if (unit == kWindowUnit && index == prop::kMousePointer) host->ApplyPointer(stored.Bytes());
  else if (kind == Kind::WindowEx && index == WindowEx::kLayeredMode) host->ApplyLayeredMode(stored.Int() != 0);
  else if (RowOf(kind).keepsClick && index == RowOf(kind).disabled && stored.Int() == 0) host->ApplyEnabled(unit);
}

}  // namespace

Value ReadUnitProperty(Window, Unit unit, int index) {
  if (index < 0 || index >= prop::kPropertyCount) return Value();
  std::lock_guard<rt::Lock> hold(StoreLock());
  return ReadLocked(Record(unit), index);
}

void WriteUnitProperty(Window, Unit unit, int index, const Value& value) {
  if (ProgramEnding() || index < 0 || index >= prop::kPropertyCount) return;
  if (gObserver) gObserver(unit, index, value);
  Kind kind;
  {
    std::lock_guard<rt::Lock> hold(StoreLock());
    kind = Record(unit).kind;
  }
  if (NeedsWindowThread(kind, index) && !OnWindowThread()) {
    if (MoveWhileWindowThreadWaits(unit, index, value)) return;
    // Waits while the window's thread handles no messages, as moving
    // another thread's window does. Posted and awaited rather than sent:
    // the effect is the same, and it keeps clear of cross-thread sends.
    WriteRequest request{unit, index, &value, CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    if (!request.done) return;
    if (PostMessageW(RuntimeHwnd(), WM_APP_WRITE_PROPERTY, reinterpret_cast<WPARAM>(&request), 0)) {
      WaitForSingleObject(request.done, INFINITE);
    }
    CloseHandle(request.done);
    return;
  }
  ApplyWrite(unit, index, value);
}

void CarryOutWriteRequest(uintptr_t request) {
  const auto* write = reinterpret_cast<const WriteRequest*>(request);
  if (!ProgramEnding()) ApplyWrite(write->unit, write->index, *write->value);
  SetEvent(write->done);
}

namespace testing {
void SetWriteObserver(WriteObserver observer) { gObserver = std::move(observer); }
}  // namespace testing

}  // namespace rt
