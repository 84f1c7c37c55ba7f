// The shape of a stored window definition: the window record, its units
// with their initial values, and the event bindings. The program hands its
// definition to InitRuntime; the runtime builds the window from it.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/kinds.h"
#include "runtime/unit.h"
#include "runtime/value.h"

namespace rt {

struct FontSpec {
  const wchar_t* face;
  int size;  // pixels
  bool bold;
  int textAlpha;
};

struct PropertyInit {
  int index;
  Value value;
};

struct UnitDef {
  Unit id;
  const char* name;
  Kind kind;
  Unit parent;
  int left, top, width, height;
  FontSpec font;
  std::vector<PropertyInit> properties;
};

// A handler takes no arguments, or the two integers a caption's mouse
// events carry.
struct Handler {
  Handler() = default;
  Handler(void (*plain)()) : plain(plain) {}
  Handler(void (*withArgs)(int32_t, int32_t)) : withArgs(withArgs) {}
  void (*plain)() = nullptr;
  void (*withArgs)(int32_t, int32_t) = nullptr;
};

struct Binding {
  Unit unit;
  int event;
  Handler handler;
};

struct WindowRecord {
  const char* title;
  int width, height;
  int storedLeft, storedTop;  // unused: the window is centred
  bool movable;
  bool escCloses;
  bool inTaskbar;
  bool topmost;
};

struct WindowDef {
  WindowRecord record;
  std::vector<UnitDef> units;  // in build order, the window's own unit first
  std::vector<Binding> bindings;
};

// Event numbers the kit and runtime raise.
namespace event {
constexpr int kCreated = 0, kMayClose = 1;        // the window
// Raised on the window right after created, each only while it still
// exists; bound to nothing in this program.
constexpr int kAfterCreated = 3, kBeforeShown = 4;
constexpr int kClicked = 0;                      // buttons
constexpr int kMouseEntered = 2, kMouseLeft = 3;  // captions
constexpr int kTick = 0;                         // timers
}  // namespace event

}  // namespace rt
