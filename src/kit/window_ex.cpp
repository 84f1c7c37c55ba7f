// The window skin: background picture over the whole window, a hairline
// border, the title and the minimize and close buttons.
#include "kit/draw.h"
#include "kit/paint.h"
#include "kit/skin_images.h"
#include "kit/text.h"

namespace kit {
namespace {

constexpr int kCaptionButtonW = 27, kCaptionButtonH = 22;
constexpr int kEdge = 1;           // the border's width: the buttons sit inside it
constexpr float kTitleLeft = 10;

SkinImageId CaptionImage(CaptionButton button, const UnitLook& look) {
  const int base = int(button == CaptionButton::Close ? SkinImageId::CloseNormal : SkinImageId::MinimizeNormal);
  // Normal, hover, pressed, disabled follow each other.
  int state = 0;
  if (!look.enabled) state = 3;
  else if (look.captionDown == button) state = 2;
  else if (look.captionHot == button) state = 1;
  return SkinImageId(base + state);
}

}  // namespace

RECT CaptionButtonRect(CaptionButton button, int windowWidth) {
  const int right = windowWidth - kEdge - (button == CaptionButton::Minimize ? kCaptionButtonW : 0);
  return RECT{right - kCaptionButtonW, kEdge, right, kEdge + kCaptionButtonH};
}

RECT CaptionButtonsRect(int windowWidth) {
  RECT both;
  const RECT min = CaptionButtonRect(CaptionButton::Minimize, windowWidth);
  const RECT close = CaptionButtonRect(CaptionButton::Close, windowWidth);
  UnionRect(&both, &min, &close);
  return both;
}

CaptionButton CaptionButtonAt(POINT p, int windowWidth) {
  for (CaptionButton b : {CaptionButton::Minimize, CaptionButton::Close}) {
    const RECT rc = CaptionButtonRect(b, windowWidth);
    if (PtInRect(&rc, p)) return b;
  }
  return CaptionButton::None;
}

void PaintWindowSkin(const rt::UnitRecord& r, int w, int h, uint32_t* pixels) {
  // The opaque background covers the whole layer: copied, not drawn.
  CopyStretched(SkinImageId::WindowBackground, w, h, pixels);
  DrawPixels(pixels, w, h, [&](Gdiplus::Graphics& g) {
    // A hairline: four one-pixel strips, crisp and cheap.
    Gdiplus::SolidBrush border{Gdiplus::Color(kWindowBorder)};
    g.FillRectangle(&border, 0, 0, w, kEdge);
    g.FillRectangle(&border, 0, h - kEdge, w, kEdge);
    g.FillRectangle(&border, 0, kEdge, kEdge, h - 2 * kEdge);
    g.FillRectangle(&border, w - kEdge, kEdge, kEdge, h - 2 * kEdge);
    if (!r.props[WindowEx::kTitleShown].Int()) return;
    const float right = float(CaptionButtonRect(CaptionButton::Minimize, w).left);
    DrawPlacedText(g, r.def->font, r.props[WindowEx::kTitle].Text(),
                   Gdiplus::RectF(kTitleLeft, float(kEdge), right - kTitleLeft, float(kCaptionButtonH)),
                   placement::kCentreLeft, false, FromColorref(kWhite, r.def->font.textAlpha));
  });
}

void DrawCaptionButtons(const rt::UnitRecord&, const UnitLook& look, Gdiplus::Graphics& g, int, int) {
  // Side by side, minimize first, as CaptionButtonRect lays them out.
  DrawStretched(g, CaptionImage(CaptionButton::Minimize, look), Gdiplus::Rect(0, 0, kCaptionButtonW, kCaptionButtonH));
  DrawStretched(g, CaptionImage(CaptionButton::Close, look),
                Gdiplus::Rect(kCaptionButtonW, 0, kCaptionButtonW, kCaptionButtonH));
}

}  // namespace kit
