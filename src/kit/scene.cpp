#include "kit/scene.h"

#include <algorithm>

#include "kit/input.h"

namespace kit {
namespace {

bool Shown(const rt::UnitRecord& r) {
  const KindRow& row = RowOf(r.kind);
  return r.visible && row.placed && (row.visible == kNone || r.props[row.visible].Int() != 0);
}

bool IsSkin(const rt::UnitRecord& r) { return RowOf(r.kind).hit == Hit::Skin; }

void Place(const Scene& scene, Unit id, RECT clip, POINT origin, int parentAlpha, std::vector<Placed>& out) {
  const rt::UnitRecord& r = scene[id];
  if (!Shown(r)) return;
  // The window skin covers the whole window whatever its own place.
  const bool skin = IsSkin(r);
  RECT rect = skin ? RECT{0, 0, scene.width, scene.height}
                   : RECT{origin.x + r.left, origin.y + r.top, origin.x + r.left + r.width, origin.y + r.top + r.height};
  RECT visible;
  if (!IntersectRect(&visible, &rect, &clip)) return;
  const int alpha = AlphaOf(r) * parentAlpha / 255;
  out.push_back(Placed{id, rect, visible, alpha});
  if (!RowOf(r.kind).panel) return;
  for (int i = 1; i < int(scene.units.size()); ++i) {
    if (scene.units[i].parent == id) Place(scene, Unit(i), visible, POINT{rect.left, rect.top}, alpha, out);
  }
}

}  // namespace

Scene TakeScene(int width, int height) {
  Scene scene;
  scene.width = width;
  scene.height = height;
  {
    std::lock_guard<rt::Lock> hold(rt::StoreLock());
    scene.units = rt::Records();
  }
  scene.input = Input();
  return scene;
}

int AlphaOf(const rt::UnitRecord& r) {
  const int alpha = RowOf(r.kind).alpha;
  return alpha == kNone ? 255 : std::clamp(r.props[alpha].Int(), 0, 255);
}

std::vector<Placed> PaintOrder(const Scene& scene) {
  std::vector<Placed> out;
  const RECT all{0, 0, scene.width, scene.height};
  const int count = int(scene.units.size());
  auto skin = [&scene](int i) { return IsSkin(scene.units[i]); };
  for (int i = 1; i < count; ++i) {
    if (skin(i)) Place(scene, Unit(i), all, POINT{0, 0}, 255, out);
  }
  for (int i = 1; i < count; ++i) {
    if (!skin(i) && scene.units[i].parent == rt::kWindowUnit) Place(scene, Unit(i), all, POINT{0, 0}, 255, out);
  }
  return out;
}

bool FindPlaced(const Scene& scene, Unit id, Placed* out) {
  for (const Placed& p : PaintOrder(scene)) {
    if (p.id != id) continue;
    *out = p;
    return true;
  }
  return false;
}

Unit UnitAt(const Scene& scene, POINT p) {
  const std::vector<Placed> placed = PaintOrder(scene);
  for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
    if (!PtInRect(&it->visible, p)) continue;
    const rt::UnitRecord& r = scene[it->id];
    const KindRow& row = RowOf(r.kind);
    if (row.hit == Hit::Skin) return it->id;
    if (row.hit != Hit::Solid) continue;
    if (row.hitSwitch != kNone && r.props[row.hitSwitch].Int() <= 0) continue;
    // A unit nobody can see catches no mouse.
    if (it->alpha > 0) return it->id;
  }
  return rt::kWindowUnit;
}

}  // namespace kit
