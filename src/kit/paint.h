// Drawing helpers the kinds share: rounded shapes and skin images drawn to
// a size.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <cstdint>
#include <memory>

#include "kit/skin_images.h"

namespace kit {

// How much a disabled unit's picture shows.
constexpr float kDisabledOpacity = 0.45f;

// Scales the alpha of what is drawn with the attributes; opacity 0..1.
void SetOpacity(Gdiplus::ImageAttributes& attributes, float opacity);

// Anti-aliased shapes, smooth image scaling, pixel centres on half
// coordinates so integer rectangles fill whole pixels.
void PrepareGraphics(Gdiplus::Graphics& g);

// Draws with draw(Gdiplus::Graphics&), prepared, into w x h premultiplied
// ARGB pixels, top-down.
template <typename Draw>
void DrawPixels(uint32_t* pixels, int w, int h, Draw draw) {
  Gdiplus::Bitmap target(w, h, w * 4, PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(pixels));
  Gdiplus::Graphics g(&target);
  PrepareGraphics(g);
  draw(g);
}

void AddRoundRect(Gdiplus::GraphicsPath& path, const Gdiplus::RectF& rc, float radius);
void FillRoundRect(Gdiplus::Graphics& g, const Gdiplus::Brush& brush, const Gdiplus::RectF& rc, float radius);
void DrawRoundRect(Gdiplus::Graphics& g, const Gdiplus::Pen& pen, const Gdiplus::RectF& rc, float radius);

// The skin image scaled to w x h once, then kept: a layer drawn again (a
// hover, a caret blink) copies it instead of scaling a large image anew.
// nullptr when the image is missing.
Gdiplus::Bitmap* ScaledSkin(SkinImageId id, int w, int h);

// A brush that paints the skin image scaled to the rectangle, for filling
// shapes with it; attributes (a colour matrix) may be nullptr.
class SkinBrush {
 public:
  SkinBrush(SkinImageId id, const Gdiplus::Rect& rc, Gdiplus::ImageAttributes* attributes = nullptr);
  SkinBrush(const SkinBrush&) = delete;
  SkinBrush& operator=(const SkinBrush&) = delete;
  // nullptr when the image is missing.
  const Gdiplus::Brush* get() const { return brush_.get(); }

 private:
  std::unique_ptr<Gdiplus::TextureBrush> brush_;
};

// The image scaled to w x h into w x h premultiplied pixels, top-down;
// left as they are when the image is missing.
void CopyStretched(SkinImageId id, int w, int h, uint32_t* pixels);

// The whole image scaled to dst, covering exactly dst's pixels; its edges
// do not fade into the transparency beyond them. opacity 0..1.
void DrawStretched(Gdiplus::Graphics& g, SkinImageId id, const Gdiplus::Rect& dst, float opacity = 1);

// The image cut into nine: corners of margin pixels unscaled, edges
// stretched along, the middle stretched both ways.
void DrawNineSlice(Gdiplus::Graphics& g, SkinImageId id, const Gdiplus::Rect& dst, int margin, float opacity = 1);

}  // namespace kit
