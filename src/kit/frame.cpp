#include "kit/frame.h"

#include <gdiplus.h>

#include <algorithm>
#include <vector>

#include "kit/draw.h"
#include "kit/paint.h"
#include "kit/skinned_window.h"

namespace kit {
namespace {

using DrawFunction = void (*)(const rt::UnitRecord&, const UnitLook&, Gdiplus::Graphics&, int, int);

// Draws the layer again when what it shows changed.
void Refresh(Layer& layer, const rt::UnitRecord& r, const UnitLook& look, int w, int h, DrawFunction draw) {
  if (layer.drawn && layer.lookVersion == r.lookVersion && layer.look == look && layer.width == w &&
      layer.height == h) {
    return;
  }
  layer.drawn = true;
  layer.lookVersion = r.lookVersion;
  layer.look = look;
  layer.width = w;
  layer.height = h;
  layer.pixels.assign(size_t(w) * h, 0);
  Gdiplus::Bitmap target(w, h, w * 4, PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(layer.pixels.data()));
  Gdiplus::Graphics g(&target);
  PrepareGraphics(g);
  draw(r, look, g, w, h);
}

// dst = src * a + dst * (1 - srcAlpha * a), all premultiplied.
void Blend(const Layer& layer, const RECT& at, const RECT& clip, int alpha, Dib& frame) {
  for (int py = clip.top; py < clip.bottom; ++py) {
    const uint32_t* src = layer.pixels.data() + size_t(py - at.top) * layer.width + (clip.left - at.left);
    uint32_t* dst = frame.bits() + size_t(py) * frame.width() + clip.left;
    for (int px = clip.left; px < clip.right; ++px, ++src, ++dst) {
      uint32_t s = *src;
      if (!s) continue;
      if (alpha < 255) {
        const uint32_t rb = ((s & 0x00FF00FF) * alpha) >> 8 & 0x00FF00FF;
        const uint32_t ag = ((s >> 8) & 0x00FF00FF) * alpha & 0xFF00FF00;
        s = rb | ag;
      }
      const uint32_t inv = 255 - (s >> 24);
      if (!inv) {
        *dst = s;
        continue;
      }
      const uint32_t d = *dst;
      const uint32_t rb = ((d & 0x00FF00FF) * inv) >> 8 & 0x00FF00FF;
      const uint32_t ag = ((d >> 8) & 0x00FF00FF) * inv & 0xFF00FF00;
      *dst = s + (rb | ag);
    }
  }
}

}  // namespace

void ComposeFrame(const Scene& scene, Dib& frame) {
  Layers& layers = State().layers;
  if (layers.units.size() < scene.units.size()) layers.units.resize(scene.units.size());
  std::fill(frame.bits(), frame.bits() + size_t(frame.width()) * frame.height(), 0u);
  for (const Placed& p : PaintOrder(scene)) {
    if (p.alpha <= 0) continue;  // leaves no pixel: not even worth drawing
    const rt::UnitRecord& r = scene[p.id];
    const UnitLook look = LookOf(p.id, r, scene.input);
    Layer& layer = layers.units[size_t(p.id)];
    if (RowOf(r.kind).hit != Hit::Skin) {
      Refresh(layer, r, look, p.rect.right - p.rect.left, p.rect.bottom - p.rect.top, DrawUnit);
      Blend(layer, p.rect, p.visible, p.alpha, frame);
      continue;
    }
    // A hover on a caption button redraws that small layer, not the skin.
    UnitLook still = look;
    still.captionHot = still.captionDown = CaptionButton::None;
    Refresh(layer, r, still, p.rect.right - p.rect.left, p.rect.bottom - p.rect.top, DrawWindowSkin);
    Blend(layer, p.rect, p.visible, p.alpha, frame);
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
