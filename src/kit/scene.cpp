#include "kit/scene.h"

#include <algorithm>

#include "kit/input.h"

namespace kit {
namespace {

bool Shown(const rt::UnitRecord& r) {
  if (!r.visible) return false;
  switch (r.kind) {
    case Kind::ButtonEx: return r.props[ButtonEx::kVisible].Int() != 0;
    case Kind::ChoiceboxEx: return r.props[ChoiceboxEx::kVisible].Int() != 0;
    case Kind::Timer:
    case Kind::Window: return false;
    default: return true;
  }
}

void Place(const Scene& scene, Unit id, RECT clip, POINT origin, int parentAlpha, std::vector<Placed>& out) {
  const rt::UnitRecord& r = scene[id];
  if (!Shown(r)) return;
  // The window skin covers the whole window whatever its own place.
  const bool skin = r.kind == Kind::WindowEx;
  RECT rect = skin ? RECT{0, 0, scene.width, scene.height}
                   : RECT{origin.x + r.left, origin.y + r.top, origin.x + r.left + r.width, origin.y + r.top + r.height};
  RECT visible;
  if (!IntersectRect(&visible, &rect, &clip)) return;
  const int alpha = AlphaOf(r) * parentAlpha / 255;
  out.push_back(Placed{id, rect, visible, alpha});
  if (r.kind != Kind::MinutesboxEx) return;
  for (int i = 1; i < kUnitCount; ++i) {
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
    for (int i = 0; i < kUnitCount; ++i) scene.units[i] = rt::Record(Unit(i));
  }
  scene.input = Input();
  return scene;
}

int AlphaOf(const rt::UnitRecord& r) {
  int a = 255;
  switch (r.kind) {
    case Kind::ButtonEx: a = r.props[ButtonEx::kAlpha].Int(); break;
    case Kind::LabelEx: a = r.props[LabelEx::kAlpha].Int(); break;
    case Kind::MinutesboxEx: a = r.props[MinutesboxEx::kAlpha].Int(); break;
    case Kind::ChoiceboxEx: a = r.props[ChoiceboxEx::kAlpha].Int(); break;
    case Kind::EditboxEx: a = r.props[EditboxEx::kAlpha].Int(); break;
    case Kind::ProgressbarEx: a = r.props[ProgressbarEx::kAlpha].Int(); break;
    default: break;
  }
  return std::clamp(a, 0, 255);
}

std::vector<Placed> PaintOrder(const Scene& scene) {
  std::vector<Placed> out;
  const RECT all{0, 0, scene.width, scene.height};
  auto skin = [&scene](int i) { return scene.units[i].kind == Kind::WindowEx; };
  for (int i = 1; i < kUnitCount; ++i) {
    if (skin(i)) Place(scene, Unit(i), all, POINT{0, 0}, 255, out);
  }
  for (int i = 1; i < kUnitCount; ++i) {
    if (!skin(i) && scene.units[i].parent == Unit::Window) Place(scene, Unit(i), all, POINT{0, 0}, 255, out);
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
    switch (r.kind) {
      case Kind::WindowEx: return it->id;
      case Kind::LabelEx:
        if (r.props[LabelEx::kStateColoursOn].Int() <= 0) continue;
        [[fallthrough]];
      case Kind::ButtonEx:
      case Kind::ChoiceboxEx:
      case Kind::EditboxEx:
        // A unit nobody can see catches no mouse.
        if (it->alpha > 0) return it->id;
        continue;
      default: continue;
    }
  }
  return Unit::Window;
}

}  // namespace kit
