#include "kit/frame.h"

#include <gdiplus.h>

#include <algorithm>
#include <vector>

#include "kit/draw.h"
#include "runtime/store.h"

namespace kit {
namespace {

struct Layer {
  uint32_t lookVersion = 0;
  uint32_t inputVersion = 0;
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // premultiplied ARGB, top-down
};

Layer gLayers[kUnitCount];
uint32_t gInputVersions[kUnitCount];

bool Drawn(const rt::UnitRecord& r) {
  if (!r.visible) return false;
  switch (r.kind) {
    case Kind::ButtonEx: return r.props[ButtonEx::kVisible].Int() != 0;
    case Kind::ChoiceboxEx: return r.props[ChoiceboxEx::kVisible].Int() != 0;
    case Kind::Timer:
    case Kind::Window: return false;
    default: return true;
  }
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
  return std::clamp(a, 0, 255);  // -1 draws like 0
}

void RenderLayer(Unit id, const rt::UnitRecord& r, Layer& layer, int w, int h) {
  layer.width = w;
  layer.height = h;
  layer.pixels.assign(size_t(w) * h, 0);
  Gdiplus::Bitmap target(w, h, w * 4, PixelFormat32bppPARGB,
                         reinterpret_cast<BYTE*>(layer.pixels.data()));
  Gdiplus::Graphics g(&target);
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
  g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBilinear);
  DrawUnit(id, r, Input(), g, w, h);
}

// dst = src * a + dst * (1 - srcAlpha * a), all premultiplied.
void Blend(const Layer& layer, int x, int y, RECT clip, int alpha, Frame& frame) {
  if (alpha <= 0) return;
  const int x0 = std::max<int>(x, clip.left), y0 = std::max<int>(y, clip.top);
  const int x1 = std::min<int>(x + layer.width, clip.right);
  const int y1 = std::min<int>(y + layer.height, clip.bottom);
  for (int py = y0; py < y1; ++py) {
    const uint32_t* src = layer.pixels.data() + size_t(py - y) * layer.width + (x0 - x);
    uint32_t* dst = frame.bits() + size_t(py) * frame.width() + x0;
    for (int px = x0; px < x1; ++px, ++src, ++dst) {
      uint32_t s = *src;
      if (!s) continue;
      if (alpha < 255) {
        uint32_t rb = ((s & 0x00FF00FF) * alpha) >> 8 & 0x00FF00FF;
        uint32_t ag = ((s >> 8) & 0x00FF00FF) * alpha & 0xFF00FF00;
        s = rb | ag;
      }
      const uint32_t inv = 255 - (s >> 24);
      const uint32_t d = *dst;
      uint32_t rb = ((d & 0x00FF00FF) * inv) >> 8 & 0x00FF00FF;
      uint32_t ag = ((d >> 8) & 0x00FF00FF) * inv & 0xFF00FF00;
      *dst = s + (rb | ag);
    }
  }
}

void DrawOne(Unit id, RECT clip, int originX, int originY, int parentAlpha, Frame& frame);

void DrawChildren(Unit panel, RECT clip, int originX, int originY, int alpha, Frame& frame) {
  // Later-built units lie on earlier ones.
  for (int i = 1; i < kUnitCount; ++i) {
    if (rt::Record(Unit(i)).parent == panel) DrawOne(Unit(i), clip, originX, originY, alpha, frame);
  }
}

void DrawOne(Unit id, RECT clip, int originX, int originY, int parentAlpha, Frame& frame) {
  const rt::UnitRecord& r = rt::Record(id);
  if (!Drawn(r)) return;
  // The window skin covers the whole window whatever its own place.
  const bool skin = r.kind == Kind::WindowEx;
  const int x = skin ? 0 : originX + r.left, y = skin ? 0 : originY + r.top;
  const int w = skin ? frame.width() : r.width, h = skin ? frame.height() : r.height;
  if (w <= 0 || h <= 0) return;
  const int alpha = AlphaOf(r) * parentAlpha / 255;
  RECT own{x, y, x + w, y + h};
  RECT visible;
  if (!IntersectRect(&visible, &own, &clip)) return;
  Layer& layer = gLayers[int(id)];
  const uint32_t inputVersion = gInputVersions[int(id)];
  if (layer.lookVersion != r.lookVersion || layer.inputVersion != inputVersion ||
      layer.width != w || layer.height != h) {
    RenderLayer(id, r, layer, w, h);
    layer.lookVersion = r.lookVersion;
    layer.inputVersion = inputVersion;
  }
  Blend(layer, x, y, visible, alpha, frame);
  if (r.kind == Kind::MinutesboxEx) DrawChildren(id, visible, x, y, alpha, frame);
}

}  // namespace

Frame::~Frame() {
  if (dc_) {
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
}

bool Frame::Create(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap_) return false;
  dc_ = CreateCompatibleDC(nullptr);
  previous_ = SelectObject(dc_, bitmap_);
  bits_ = static_cast<uint32_t*>(bits);
  width_ = width;
  height_ = height;
  return true;
}

void InvalidateLayer(int unitIndex) { ++gInputVersions[unitIndex]; }

void ComposeFrame(Frame& frame) {
  std::fill(frame.bits(), frame.bits() + size_t(frame.width()) * frame.height(), 0u);
  const RECT all{0, 0, frame.width(), frame.height()};
  std::lock_guard<std::mutex> hold(rt::StoreLock());
  // The skin is the background; every other unit lies on it.
  DrawOne(Unit::窗口EX1, all, 0, 0, 255, frame);
  for (int i = 1; i < kUnitCount; ++i) {
    const Unit id = Unit(i);
    if (id != Unit::窗口EX1 && rt::Record(id).parent == Unit::Window) DrawOne(id, all, 0, 0, 255, frame);
  }
}

}  // namespace kit
