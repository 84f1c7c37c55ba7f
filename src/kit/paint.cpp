#include "kit/paint.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

#include "runtime/lock.h"

namespace kit {
namespace {

// The source part of the image scaled onto the destination rectangle. A
// texture fill covers exactly the rectangle's pixels (a scaled DrawImage
// under Wine drops its first column), and mirrored edges keep the part's
// border pixels from blending with what lies beyond them.
void DrawPart(Gdiplus::Graphics& g, Gdiplus::Bitmap* image, Gdiplus::ImageAttributes& attributes, int dx, int dy,
              int dw, int dh, int sx, int sy, int sw, int sh) {
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  Gdiplus::TextureBrush brush(image, Gdiplus::Rect(sx, sy, sw, sh), &attributes);
  brush.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
  brush.TranslateTransform(Gdiplus::REAL(dx), Gdiplus::REAL(dy));
  brush.ScaleTransform(Gdiplus::REAL(dw) / sw, Gdiplus::REAL(dh) / sh);
  // Unscaled, a copy of the pixels is exact and many times faster.
  const Gdiplus::InterpolationMode smooth = g.GetInterpolationMode();
  if (dw == sw && dh == sh) g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
  g.FillRectangle(&brush, dx, dy, dw, dh);
  g.SetInterpolationMode(smooth);
}

// Bilinear, pixel centres on half coordinates, the edge pixels held: what
// GDI+ draws for an enlargement, at a fraction of the cost (GDI+ under Wine
// took 40 ms for the window's background, before the first frame).
// Premultiplied 32-bit pixels.
bool Enlarge(Gdiplus::Bitmap& image, Gdiplus::Bitmap& target) {
  const int sw = int(image.GetWidth()), sh = int(image.GetHeight());
  const int w = int(target.GetWidth()), h = int(target.GetHeight());
  Gdiplus::Rect source(0, 0, sw, sh), whole(0, 0, w, h);
  Gdiplus::BitmapData from{}, to{};
  if (image.LockBits(&source, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &from) != Gdiplus::Ok) return false;
  if (target.LockBits(&whole, Gdiplus::ImageLockModeWrite, PixelFormat32bppPARGB, &to) != Gdiplus::Ok) {
    image.UnlockBits(&from);
    return false;
  }
  // Where a destination centre falls between two source pixels: the first
  // one, and the second one's weight in 256ths.
  struct Tap {
    int first, second, weight;
  };
  auto taps = [](int size, int sourceSize) {
    std::vector<Tap> out(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i) {
      const double at = (i + 0.5) * sourceSize / size - 0.5;
      const int first = int(std::floor(at));
      const int weight = int(std::lround((at - first) * 256));
      out[size_t(i)] = {std::clamp(first, 0, sourceSize - 1), std::clamp(first + 1, 0, sourceSize - 1), weight};
    }
    return out;
  };
  const std::vector<Tap> columns = taps(w, sw), rows = taps(h, sh);
  auto mix = [](uint32_t a, uint32_t b, int weight) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const int ca = int(a >> shift & 0xFF), cb = int(b >> shift & 0xFF);
      out |= uint32_t((ca * (256 - weight) + cb * weight + 128) >> 8) << shift;
    }
    return out;
  };
  auto sourceRow = [&from](int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(from.Scan0) + size_t(y) * from.Stride);
  };
  for (int y = 0; y < h; ++y) {
    const Tap& row = rows[size_t(y)];
    const uint32_t *upper = sourceRow(row.first), *lower = sourceRow(row.second);
    auto* out = reinterpret_cast<uint32_t*>(static_cast<BYTE*>(to.Scan0) + size_t(y) * to.Stride);
    for (int x = 0; x < w; ++x) {
      const Tap& c = columns[size_t(x)];
      out[x] = mix(mix(upper[c.first], upper[c.second], c.weight), mix(lower[c.first], lower[c.second], c.weight),
                   row.weight);
    }
  }
  target.UnlockBits(&to);
  image.UnlockBits(&from);
  return true;
}

}  // namespace

void SetOpacity(Gdiplus::ImageAttributes& attributes, float opacity) {
  if (opacity >= 1) return;
  Gdiplus::ColorMatrix m = {{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, opacity, 0}, {0, 0, 0, 0, 1}}};
  attributes.SetColorMatrix(&m);
}

void PrepareGraphics(Gdiplus::Graphics& g) {
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBilinear);
  g.SetCompositingQuality(Gdiplus::CompositingQualityHighQuality);
}

void AddRoundRect(Gdiplus::GraphicsPath& path, const Gdiplus::RectF& rc, float radius) {
  const float d = std::min({radius * 2, rc.Width, rc.Height});
  if (d <= 0) {
    path.AddRectangle(rc);
    return;
  }
  path.AddArc(rc.X, rc.Y, d, d, 180, 90);
  path.AddArc(rc.X + rc.Width - d, rc.Y, d, d, 270, 90);
  path.AddArc(rc.X + rc.Width - d, rc.Y + rc.Height - d, d, d, 0, 90);
  path.AddArc(rc.X, rc.Y + rc.Height - d, d, d, 90, 90);
  path.CloseFigure();
}

void FillRoundRect(Gdiplus::Graphics& g, const Gdiplus::Brush& brush, const Gdiplus::RectF& rc, float radius) {
  Gdiplus::GraphicsPath path;
  AddRoundRect(path, rc, radius);
  g.FillPath(&brush, &path);
}

void DrawRoundRect(Gdiplus::Graphics& g, const Gdiplus::Pen& pen, const Gdiplus::RectF& rc, float radius) {
  Gdiplus::GraphicsPath path;
  AddRoundRect(path, rc, radius);
  g.DrawPath(&pen, &path);
}

Gdiplus::Bitmap* ScaledSkin(SkinImageId id, int w, int h) {
  static rt::Lock lock;
  // Kept until the process ends, like the images themselves: freeing them
  // after GDI+ has shut down would crash.
  static std::map<std::tuple<SkinImageId, int, int>, Gdiplus::Bitmap*> scaled;
  Gdiplus::Bitmap* image = SkinImage(id);
  if (!image || w <= 0 || h <= 0) return nullptr;
  if (int(image->GetWidth()) == w && int(image->GetHeight()) == h) return image;
  std::lock_guard<rt::Lock> hold(lock);
  Gdiplus::Bitmap*& bitmap = scaled[{id, w, h}];
  if (!bitmap) {
    bitmap = new Gdiplus::Bitmap(w, h, PixelFormat32bppPARGB);
    if (w >= int(image->GetWidth()) && h >= int(image->GetHeight()) && Enlarge(*image, *bitmap)) return bitmap;
    Gdiplus::Graphics g(bitmap);
    PrepareGraphics(g);
    Gdiplus::ImageAttributes none;
    DrawPart(g, image, none, 0, 0, w, h, 0, 0, int(image->GetWidth()), int(image->GetHeight()));
  }
  return bitmap;
}

SkinBrush::SkinBrush(SkinImageId id, const Gdiplus::Rect& rc, Gdiplus::ImageAttributes* attributes) {
  Gdiplus::Bitmap* image = ScaledSkin(id, rc.Width, rc.Height);
  if (!image) return;
  brush_ = std::make_unique<Gdiplus::TextureBrush>(image, Gdiplus::Rect(0, 0, rc.Width, rc.Height), attributes);
  brush_->SetWrapMode(Gdiplus::WrapModeTileFlipXY);
  brush_->TranslateTransform(Gdiplus::REAL(rc.X), Gdiplus::REAL(rc.Y));
}

void CopyStretched(SkinImageId id, int w, int h, uint32_t* pixels) {
  Gdiplus::Bitmap* image = ScaledSkin(id, w, h);
  Gdiplus::Rect whole(0, 0, w, h);
  Gdiplus::BitmapData data{};
  data.Width = UINT(w);
  data.Height = UINT(h);
  data.Stride = w * 4;
  data.PixelFormat = PixelFormat32bppPARGB;
  data.Scan0 = pixels;
  // Read into the caller's buffer: no copy of its own.
  if (image && image->LockBits(&whole, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                               PixelFormat32bppPARGB, &data) == Gdiplus::Ok) {
    image->UnlockBits(&data);
  }
}

void DrawStretched(Gdiplus::Graphics& g, SkinImageId id, const Gdiplus::Rect& dst, float opacity) {
  Gdiplus::Bitmap* image = ScaledSkin(id, dst.Width, dst.Height);
  if (!image) return;
  Gdiplus::ImageAttributes attributes;
  SetOpacity(attributes, opacity);
  DrawPart(g, image, attributes, dst.X, dst.Y, dst.Width, dst.Height, 0, 0, dst.Width, dst.Height);
}

void DrawNineSlice(Gdiplus::Graphics& g, SkinImageId id, const Gdiplus::Rect& dst, int margin, float opacity) {
  Gdiplus::Bitmap* image = SkinImage(id);
  if (!image) return;
  const int sw = int(image->GetWidth()), sh = int(image->GetHeight());
  const int m = std::min({margin, dst.Width / 2, dst.Height / 2, sw / 2, sh / 2});
  Gdiplus::ImageAttributes attributes;
  SetOpacity(attributes, opacity);
  // Columns and rows: destination start and size, source start and size.
  const int dx[] = {dst.X, dst.X + m, dst.X + dst.Width - m}, dw[] = {m, dst.Width - 2 * m, m};
  const int dy[] = {dst.Y, dst.Y + m, dst.Y + dst.Height - m}, dh[] = {m, dst.Height - 2 * m, m};
  const int sx[] = {0, m, sw - m}, sws[] = {m, sw - 2 * m, m};
  const int sy[] = {0, m, sh - m}, shs[] = {m, sh - 2 * m, m};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      DrawPart(g, image, attributes, dx[col], dy[row], dw[col], dh[row], sx[col], sy[row], sws[col], shs[row]);
    }
  }
}

}  // namespace kit
