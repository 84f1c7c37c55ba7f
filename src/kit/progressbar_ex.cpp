// The colour progress skin: a rounded track, and a bar that fills from the
// left with a gradient laid over the whole track, so its colour tells how
// far it has come.
#include <algorithm>
#include <cmath>

#include "kit/draw.h"
#include "kit/paint.h"
#include "kit/pixels.h"
#include "kit/skin_images.h"

namespace kit {
namespace {

void DrawParts(ProgressbarParts& parts, int w, int h) {
  const Gdiplus::RectF whole(0, 0, float(w), float(h));
  const float radius = h / 2.f;
  parts.width = w;
  parts.height = h;
  parts.track.assign(size_t(w) * h, 0);
  DrawPixels(parts.track.data(), w, h, [&](Gdiplus::Graphics& g) {
    FillRoundRect(g, Gdiplus::SolidBrush(Gdiplus::Color(kProgressTrack)), whole, radius);
  });
  std::vector<uint32_t> bar(size_t(w) * h, 0);
  DrawPixels(bar.data(), w, h, [&](Gdiplus::Graphics& g) {
    Gdiplus::LinearGradientBrush brush(Gdiplus::PointF(0, 0), Gdiplus::PointF(float(w), 0),
                                       Gdiplus::Color(kProgressBarStart), Gdiplus::Color(kProgressBarEnd));
    FillRoundRect(g, brush, whole, radius);
  });
  parts.coverage.resize(bar.size());
  std::transform(bar.begin(), bar.end(), parts.coverage.begin(), [](uint32_t p) { return uint8_t(p >> 24); });
  // The middle row crosses the whole bar; only its two end pixels may be
  // partly covered.
  parts.colour.resize(size_t(w));
  const uint32_t* middle = bar.data() + size_t(h / 2) * w;
  for (int x = 0; x < w; ++x) {
    const uint32_t p = middle[x], a = p >> 24;
    if (!a || a == 255) {
      parts.colour[x] = p;
      continue;
    }
    auto channel = [p, a](int shift) { return std::min<uint32_t>(255, ((p >> shift) & 0xFF) * 255 / a) << shift; };
    parts.colour[x] = 0xFF000000 | channel(16) | channel(8) | channel(0);
  }
}

// How many columns the bar fills at the unit's position; 0 when empty.
int FilledWidth(const rt::UnitRecord& r, int w, int h) {
  const int lo = r.props[ProgressbarEx::kMinimum].Int(), hi = r.props[ProgressbarEx::kMaximum].Int();
  const int pos = std::clamp(r.props[ProgressbarEx::kPosition].Int(), lo, std::max(lo, hi));
  if (hi <= lo || pos <= lo) return 0;
  // Never thinner than round: the first steps show as a dot.
  const double filled = std::max(double(w) * (double(pos) - lo) / (double(hi) - lo), double(h));
  return std::min(int(std::lround(filled)), w);
}

}  // namespace

void PaintProgressbar(const rt::UnitRecord& r, ProgressbarParts& parts, int w, int h, uint32_t* pixels) {
  if (parts.width != w || parts.height != h) DrawParts(parts, w, h);
  std::copy(parts.track.begin(), parts.track.end(), pixels);
  // The bar filled to f is the full bar's left end, its middle, and its
  // right end moved left by w - f: a pixel is covered as much as both ends
  // allow, in the gradient's colour of its own column.
  const int filled = FilledWidth(r, w, h), shift = w - filled;
  for (int y = 0; y < h; ++y) {
    const uint8_t* coverage = parts.coverage.data() + size_t(y) * w;
    uint32_t* row = pixels + size_t(y) * w;
    for (int x = 0; x < filled; ++x) {
      const uint32_t a = std::min(coverage[x], coverage[x + shift]);
      if (a) row[x] = Over(a == 255 ? parts.colour[x] : ScalePixel(parts.colour[x], a + 1), row[x]);
    }
  }
}

}  // namespace kit
