// Check boxes: the box at the unit's left edge, vertically centred, and the
// caption right beside it, vertically centred too whatever the placement
// (a caption placed anywhere else would drift away from its box).
#include "kit/draw.h"
#include "kit/paint.h"
#include "kit/skin_images.h"
#include "kit/text.h"

namespace kit {
namespace {

constexpr int kBox = 20;
// The box's rim lies 2.5 pixels inside its image: the image starts left of
// the unit so the rim meets the unit's left edge, and the caption follows
// the rim at a small gap, keeping a short caption narrow.
constexpr int kBoxLeft = -2;
constexpr float kCaptionLeft = 18;

}  // namespace

void DrawChoicebox(const rt::UnitRecord& r, const UnitLook& look, Gdiplus::Graphics& g, int w, int h) {
  const bool ticked = r.props[ChoiceboxEx::kTicked].Int() != 0;
  const SkinImageId box = ticked                    ? SkinImageId::CheckTicked
                          : (look.hot || look.down) ? SkinImageId::CheckHover
                                                    : SkinImageId::CheckUnticked;
  const float opacity = look.enabled ? 1 : kDisabledOpacity;
  DrawStretched(g, box, Gdiplus::Rect(kBoxLeft, (h - kBox) / 2, kBox, kBox), opacity);
  DrawPlacedText(g, r.def->font, r.props[ChoiceboxEx::kCaption].Text(),
                 Gdiplus::RectF(kCaptionLeft, 0, float(w) - kCaptionLeft, float(h)), placement::kCentreLeft, false,
                 FromColorref(r.props[ChoiceboxEx::kTextColour].Int(), int(r.def->font.textAlpha * opacity)));
}

}  // namespace kit
