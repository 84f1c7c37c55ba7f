// Reading and writing unit properties from any thread.
#include <windows.h>

#include <atomic>

#include "kit/rules.h"
#include "runtime/program.h"
#include "runtime/services.h"
#include "runtime/store.h"
#include "runtime/testing.h"
#include "runtime/window.h"

namespace rt {
namespace {

struct WriteRequest {
  Unit unit;
  int index;
  const Value* value;
  HANDLE done;  // set once the window's thread has carried the write out
};

testing::WriteObserver gObserver;

// Writes the runtime serves itself, and the ones that switch the window or
// a timer, are carried out by the window's thread.
bool NeedsWindowThread(Kind kind, int index) {
  if (index < prop::kFirstKindProperty) return true;
  if (kind == Kind::WindowEx) return index == WindowEx::kLayeredMode;
  if (kind == Kind::ButtonEx) return index == ButtonEx::kDisabled;  // the kit's kept click
  return kind == Kind::Timer && index == Timer::kPeriod;
}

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

// Stores the value; the effects that need a window call follow outside the
// lock. Runs on the window's thread whenever NeedsWindowThread says so.
void ApplyWrite(Unit unit, int index, const Value& value) {
  Kind kind;
  Value stored;
  {
    std::lock_guard<rt::Lock> hold(StoreLock());
    UnitRecord& r = Record(unit);
    kind = r.kind;
    stored = kit::StoredValue(r, index, value);
    // Same value: nothing at all. The window's own visible is the one
    // exception: it is stored as shown before the window first is.
    const bool showsWindow = unit == Unit::Window && index == prop::kVisible;
    if (ReadLocked(r, index) == stored && !showsWindow) return;
    StoreLocked(r, index, stored);
    if (kit::ChangesLook(kind, index)) ++r.lookVersion;
  }
  MarkForRepaint();
  if (unit == Unit::Window && index == prop::kVisible) ApplyWindowVisible(stored.Int() != 0);
  else if (unit == Unit::Window && index == prop::kMousePointer) ApplyWindowPointer(stored.Bytes());
  else if (kind == Kind::WindowEx && index == WindowEx::kLayeredMode) ApplyLayeredMode(stored.Int() != 0);
  else if (kind == Kind::Timer && index == Timer::kPeriod) ApplyTimerPeriod(unit, stored.Int());
  else if (kind == Kind::ButtonEx && index == ButtonEx::kDisabled && stored.Int() == 0) ApplyButtonEnabled(unit);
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

LRESULT HandleWriteRequest(WPARAM wParam) {
  const auto* request = reinterpret_cast<const WriteRequest*>(wParam);
  if (!ProgramEnding()) ApplyWrite(request->unit, request->index, *request->value);
  SetEvent(request->done);
  return 0;
}

namespace testing {
void SetWriteObserver(WriteObserver observer) { gObserver = std::move(observer); }
}  // namespace testing

}  // namespace rt
