// Buttons: image skin A nine-sliced to the button's size, or the colour
// button skin clipped to a rounded rectangle; the caption centred.
#include <memory>

#include "kit/draw.h"
#include "kit/paint.h"
#include "kit/skin_images.h"
#include "kit/text.h"

namespace kit {
namespace {

// A pressed colour button darkens a little; its JPEGs have no pressed state.
constexpr Gdiplus::ARGB kPressedShade = 0x2A000000;

void DrawImageSkin(const UnitLook& look, Gdiplus::Graphics& g, int w, int h, float opacity) {
  const SkinImageId id = look.down ? SkinImageId::ButtonPressed
                         : look.hot ? SkinImageId::ButtonHover
                                    : SkinImageId::ButtonNormal;
  DrawNineSlice(g, id, Gdiplus::Rect(0, 0, w, h), kButtonSliceMargin, opacity);
}

void DrawColourSkin(const UnitLook& look, Gdiplus::Graphics& g, int w, int h, float opacity) {
  Gdiplus::ImageAttributes attributes;
  SetOpacity(attributes, opacity);
  // A texture fill keeps the rounded edge anti-aliased, which a clip would not.
  const SkinBrush skin(look.hot ? SkinImageId::FinishHover : SkinImageId::FinishNormal, Gdiplus::Rect(0, 0, w, h),
                       &attributes);
  if (!skin.get()) return;
  const Gdiplus::RectF box(0, 0, float(w), float(h));
  FillRoundRect(g, *skin.get(), box, float(kFinishCornerRadius));
  if (look.down) FillRoundRect(g, Gdiplus::SolidBrush(Gdiplus::Color(kPressedShade)), box, float(kFinishCornerRadius));
}

}  // namespace

void DrawButton(const rt::UnitRecord& r, const UnitLook& look, Gdiplus::Graphics& g, int w, int h) {
  const float opacity = look.enabled ? 1 : kDisabledOpacity;
  if (r.props[ButtonEx::kSkin].Int() == int(ButtonSkin::ColourButton)) DrawColourSkin(look, g, w, h, opacity);
  else DrawImageSkin(look, g, w, h, opacity);
  // The caption sinks a pixel while pressed.
  const float sink = look.down ? 1.f : 0.f;
  DrawPlacedText(g, r.def->font, r.props[ButtonEx::kCaption].Text(), Gdiplus::RectF(0, sink, float(w), float(h)),
                 placement::kCentred, false, FromColorref(kWhite, int(r.def->font.textAlpha * opacity)));
}

}  // namespace kit
