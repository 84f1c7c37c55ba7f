#include "kit/paint.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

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
