// Captions: the text at its placement, in the normal colour, or in the
// hover and pressed colours when its state colours are on.
#include "kit/draw.h"
#include "kit/text.h"

namespace kit {

void DrawLabel(const rt::UnitRecord& r, const UnitLook& look, Gdiplus::Graphics& g, int w, int h) {
  int colourIndex = LabelEx::kNormalColour;
  if (r.props[LabelEx::kStateColoursOn].Int() > 0) {
    if (look.down) colourIndex = LabelEx::kPressedColour;
    else if (look.hot) colourIndex = LabelEx::kHoverColour;
  }
  DrawPlacedText(g, r.def->font, r.props[LabelEx::kCaption].Text(), Gdiplus::RectF(0, 0, float(w), float(h)),
                 r.props[LabelEx::kPlacement].Int(), r.props[LabelEx::kWordWrap].Int() != 0,
                 FromColorref(r.props[colourIndex].Int(), r.def->font.textAlpha));
}

}  // namespace kit
