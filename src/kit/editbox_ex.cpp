// The edit box: its skin's fill inside a rounded border, the text, and
// while it has the keys the selection and the caret. The fill is a
// mid-tone that both white text and a near-black caret read on.
#include <algorithm>

#include "kit/draw.h"
#include "kit/edit_layout.h"
#include "kit/paint.h"
#include "kit/skin_images.h"
#include "kit/text.h"

namespace kit {
namespace {

// Lifts the skin's dark fill to a steel blue (its flat part becomes about
// #5A74A6, about 4:1 in contrast against both white and the near-black),
// keeping the inner shadow along its top.
constexpr Gdiplus::REAL kFillLift[3] = {0.306f, 0.380f, 0.510f};
constexpr int kTextTop = 2;  // selection and caret keep clear of the border

void DrawFill(Gdiplus::Graphics& g, int w, int h, float radius) {
  Gdiplus::ImageAttributes attributes;
  Gdiplus::ColorMatrix lift = {{{1, 0, 0, 0, 0},
                                {0, 1, 0, 0, 0},
                                {0, 0, 1, 0, 0},
                                {0, 0, 0, 1, 0},
                                {kFillLift[0], kFillLift[1], kFillLift[2], 0, 1}}};
  attributes.SetColorMatrix(&lift);
  const SkinBrush fill(SkinImageId::EditFill, Gdiplus::Rect(0, 0, w, h), &attributes);
  if (fill.get()) FillRoundRect(g, *fill.get(), Gdiplus::RectF(0, 0, float(w), float(h)), radius);
}

}  // namespace

void DrawEditbox(const rt::UnitRecord& r, const UnitLook& look, Gdiplus::Graphics& g, int w, int h) {
  const float radius = float(kEditCornerRadius);
  DrawFill(g, w, h, radius);
  Gdiplus::Pen border(Gdiplus::Color(look.focused ? kEditBorderFocused : kEditBorder), 1);
  DrawRoundRect(g, border, Gdiplus::RectF(0.5f, 0.5f, float(w - 1), float(h - 1)), radius);

  const rt::FontSpec& font = r.def->font;
  const std::wstring text = ShownText(r);
  const std::vector<int> widths = PrefixWidths(font, text);
  const int length = int(text.size());
  const Gdiplus::Rect box(kEditPadding, kTextTop, w - 2 * kEditPadding, h - 2 * kTextTop);
  // A content written since the box last scrolled may be shorter.
  const int left = kEditPadding - std::clamp(look.scroll, 0, std::max(0, widths.back() + 1 - box.Width));
  const int lineHeight = std::min(LineHeight(font), box.Height);
  const int lineTop = (h - lineHeight) / 2;
  g.SetClip(box);
  if (look.focused && look.caret != look.anchor) {
    const int a = std::min({look.caret, look.anchor, length}), b = std::min(std::max(look.caret, look.anchor), length);
    Gdiplus::SolidBrush selection(FromArgb(r.props[EditboxEx::kSelectionColour].Int()));
    g.FillRectangle(&selection, left + widths[a], lineTop, widths[b] - widths[a], lineHeight);
  }
  DrawPlacedText(g, font, text, Gdiplus::RectF(float(left), 0, float(widths.back() + 1), float(h)),
                 placement::kCentreLeft, false,
                 FromColorref(r.props[EditboxEx::kTextColour].Int(), font.textAlpha));
  if (look.focused && look.caretOn) {
    // One pixel wide, on the first pixel after the text before it.
    Gdiplus::SolidBrush caret(FromArgb(r.props[EditboxEx::kCaretColour].Int()));
    g.FillRectangle(&caret, left + widths[std::min(look.caret, length)], lineTop, 1, lineHeight);
  }
  g.ResetClip();
}

}  // namespace kit
