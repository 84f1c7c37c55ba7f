#include "kit/frame.h"

#include <gdiplus.h>

#include <algorithm>
#include <vector>

#include "kit/draw.h"
#include "kit/paint.h"
#include "kit/pixels.h"
#include "kit/skinned_window.h"

namespace kit {
namespace {

using DrawFunction = void (*)(const rt::UnitRecord&, const UnitLook&, Gdiplus::Graphics&, int, int);

// Whether the layer must be drawn again because what it shows changed; if
// so, it now holds the new look and a cleared picture of w x h.
bool Renew(Layer& layer, const rt::UnitRecord& r, const UnitLook& look, int w, int h) {
  if (layer.drawn && layer.lookVersion == r.lookVersion && layer.look == look && layer.width == w &&
      layer.height == h) {
    return false;
  }
  layer.drawn = true;
  layer.lookVersion = r.lookVersion;
  layer.look = look;
  layer.width = w;
  layer.height = h;
  layer.pixels.assign(size_t(w) * h, 0);
  return true;
}

void Refresh(Layer& layer, const rt::UnitRecord& r, const UnitLook& look, int w, int h, DrawFunction draw) {
  if (!Renew(layer, r, look, w, h)) return;
  DrawPixels(layer.pixels.data(), w, h, [&](Gdiplus::Graphics& g) { draw(r, look, g, w, h); });
}

// dst = src * a + dst * (1 - srcAlpha * a), all premultiplied.
void Blend(const Layer& layer, const RECT& at, const RECT& clip, int alpha, Dib& frame) {
  for (int py = clip.top; py < clip.bottom; ++py) {
    const uint32_t* src = layer.pixels.data() + size_t(py - at.top) * layer.width + (clip.left - at.left);
    uint32_t* dst = frame.bits() + size_t(py) * frame.width() + clip.left;
    for (int px = clip.left; px < clip.right; ++px, ++src, ++dst) {
      if (*src) *dst = Over(alpha < 255 ? ScalePixel(*src, alpha) : *src, *dst);
    }
  }
}

}  // namespace

void ComposeFrame(const Scene& scene, Dib& frame) {
  Layers& layers = State().layers;
  if (layers.units.size() < scene.units.size()) layers.units.resize(scene.units.size());
  std::vector<Drawn> drawn;
  for (const Placed& p : PaintOrder(scene)) {
    // A unit at alpha 0 leaves no pixel: not even worth drawing.
    if (p.alpha > 0) drawn.push_back(Drawn{p, scene[p.id].lookVersion, LookOf(p.id, scene[p.id], scene.input)});
  }
  // A fade changes only the alpha the window is presented with: the frame
  // already holds the picture.
  if (layers.frameSerial == frame.serial() && layers.frameShows == drawn) return;
  layers.frameSerial = frame.serial();
  layers.frameShows = drawn;
  // The skin at full alpha over the whole frame lies on nothing: its layer
  // is copied in, not blended onto a cleared frame.
  const RECT whole{0, 0, frame.width(), frame.height()};
  const Placed* base = drawn.empty() ? nullptr : &drawn.front().placed;
  const bool baseCovers =
      base && base->alpha == 255 && EqualRect(&base->rect, &whole) && EqualRect(&base->visible, &whole);
  if (!baseCovers) std::fill(frame.bits(), frame.bits() + size_t(frame.width()) * frame.height(), 0u);
  auto put = [&](const Layer& layer, const Placed& p) {
    if (&p == base && baseCovers) std::copy(layer.pixels.begin(), layer.pixels.end(), frame.bits());
    else Blend(layer, p.rect, p.visible, p.alpha, frame);
  };
  for (const Drawn& d : drawn) {
    const Placed& p = d.placed;
    const rt::UnitRecord& r = scene[p.id];
    const UnitLook& look = d.look;
    Layer& layer = layers.units[size_t(p.id)];
    const int w = p.rect.right - p.rect.left, h = p.rect.bottom - p.rect.top;
    if (r.kind == Kind::ProgressbarEx) {
      if (Renew(layer, r, look, w, h)) PaintProgressbar(r, layers.progressbarParts, w, h, layer.pixels.data());
      put(layer, p);
      continue;
    }
    if (RowOf(r.kind).hit != Hit::Skin) {
      Refresh(layer, r, look, w, h, DrawUnit);
      put(layer, p);
      continue;
    }
    // A hover on a caption button redraws that small layer, not the skin.
    UnitLook still = look;
    still.captionHot = still.captionDown = CaptionButton::None;
    if (Renew(layer, r, still, w, h)) PaintWindowSkin(r, w, h, layer.pixels.data());
    put(layer, p);
    if (!r.props[WindowEx::kCaptionButtonsShown].Int()) continue;
    RECT buttons = CaptionButtonsRect(scene.width), visible;
    OffsetRect(&buttons, p.rect.left, p.rect.top);
    if (!IntersectRect(&visible, &buttons, &p.visible)) continue;
    Refresh(layers.captionButtons, r, look, buttons.right - buttons.left, buttons.bottom - buttons.top, DrawCaptionButtons);
    Blend(layers.captionButtons, buttons, visible, p.alpha, frame);
  }
}

void DropLayers() { State().layers = Layers{}; }

}  // namespace kit
