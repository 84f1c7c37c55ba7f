// What a frame is drawn from, and where each unit lies in it: one place for
// the paint order, the panels' clipping and the alphas, shared by drawing
// and hit testing.
#pragma once

#include <windows.h>

#include <vector>

#include "kit/look.h"
#include "runtime/store.h"

namespace kit {

struct Scene {
  int width = 0, height = 0;  // the window's client area
  std::vector<rt::UnitRecord> units;  // indexed by unit, one per unit of the window
  InputState input;

  const rt::UnitRecord& operator[](Unit id) const { return units[size_t(id)]; }
};

// A copy of every unit record, taken under the store lock, and the kit's
// input state. Window's thread.
Scene TakeScene(int width, int height);

struct Placed {
  Unit id;
  RECT rect;     // the unit's own rectangle, window coordinates
  RECT visible;  // the part inside its panel and the window
  int alpha;     // 0..255, its own times its panel's
};

// The units that are drawn, bottom first: the window skin, whatever its
// place in the build order, then the window's units in build order, each
// panel directly followed by its own units. A unit built later lies on the
// ones built before it.
std::vector<Placed> PaintOrder(const Scene& scene);

// Where the unit is drawn; false when it is not.
bool FindPlaced(const Scene& scene, Unit id, Placed* out);

// The unit under p: the topmost one that takes the mouse (its kind's hit)
// and can be seen, the window skin where there is none, the window unit
// outside the window.
Unit UnitAt(const Scene& scene, POINT p);

// The unit's own alpha by its kind's row, 0..255 (-1 draws like 0).
int AlphaOf(const rt::UnitRecord& r);

}  // namespace kit
