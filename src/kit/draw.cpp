#include "kit/draw.h"

#include <algorithm>

#include "kit/edit.h"
#include "kit/text.h"

namespace kit {
namespace {

using Gdiplus::Color;
using Gdiplus::RectF;

constexpr int kCaptionButtonW = 27, kCaptionButtonH = 22, kCaptionButtonTop = 4, kCaptionButtonGap = 2;

const std::string& TextOf(const rt::UnitRecord& r, int index) { return r.props[index].Text(); }

void RoundRectPath(Gdiplus::GraphicsPath& path, RectF rc, float radius) {
  const float d = radius * 2;
  path.AddArc(rc.X, rc.Y, d, d, 180, 90);
  path.AddArc(rc.X + rc.Width - d, rc.Y, d, d, 270, 90);
  path.AddArc(rc.X + rc.Width - d, rc.Y + rc.Height - d, d, d, 0, 90);
  path.AddArc(rc.X, rc.Y + rc.Height - d, d, d, 90, 90);
  path.CloseFigure();
}

void FillRoundRect(Gdiplus::Graphics& g, const Gdiplus::Brush& brush, RectF rc, float radius) {
  Gdiplus::GraphicsPath path;
  RoundRectPath(path, rc, radius);
  g.FillPath(&brush, &path);
}

void DrawText(Gdiplus::Graphics& g, const rt::UnitRecord& r, const std::string& text, RectF rc,
              int placement, bool wrap, int32_t colorref) {
  Gdiplus::StringFormat format;
  static const Gdiplus::StringAlignment kAlign[] = {Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter,
                                                    Gdiplus::StringAlignmentFar};
  format.SetLineAlignment(kAlign[std::clamp(placement / 3, 0, 2)]);
  format.SetAlignment(kAlign[std::clamp(placement % 3, 0, 2)]);
  if (!wrap) format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
  Gdiplus::SolidBrush brush(FromColorref(colorref, r.def->font.textAlpha));
  const std::wstring wide = FromGbk(text);
  g.DrawString(wide.c_str(), INT(wide.size()), &FontFor(r.def->font), rc, &format, &brush);
}

void DrawCaptionButton(Gdiplus::Graphics& g, RECT rc, bool close, bool hot, bool pressed) {
  const RectF box(float(rc.left), float(rc.top), float(rc.right - rc.left), float(rc.bottom - rc.top));
  if (hot || pressed) {
    Color fill = close ? Color(pressed ? 255 : 230, 196, 43, 28) : Color(pressed ? 90 : 60, 255, 255, 255);
    Gdiplus::SolidBrush brush(fill);
    FillRoundRect(g, brush, box, 3);
  }
  Gdiplus::Pen pen(Color(235, 255, 255, 255), 1.4f);
  const float cx = box.X + box.Width / 2, cy = box.Y + box.Height / 2;
  if (close) {
    g.DrawLine(&pen, cx - 4, cy - 4, cx + 4, cy + 4);
    g.DrawLine(&pen, cx - 4, cy + 4, cx + 4, cy - 4);
  } else {
    g.DrawLine(&pen, cx - 5, cy + 1, cx + 5, cy + 1);
  }
}

void DrawWindowSkin(const rt::UnitRecord& r, const InputState& input, Gdiplus::Graphics& g, int w, int h) {
  Gdiplus::LinearGradientBrush bg(Gdiplus::Point(0, 0), Gdiplus::Point(0, h), Color(255, 24, 32, 48),
                                  Color(255, 12, 16, 26));
  g.FillRectangle(&bg, 0, 0, w, h);
  if (r.props[WindowEx::kTitleShown].Int())
    DrawText(g, r, TextOf(r, WindowEx::kTitle), RectF(10, 6, float(w - 80), 20), 0, false, 0xFFFFFF);
  if (r.props[WindowEx::kCaptionButtonsShown].Int()) {
    DrawCaptionButton(g, MinimizeButtonRect(w), false, input.captionHot == 1, input.captionPressed == 1);
    DrawCaptionButton(g, CloseButtonRect(w), true, input.captionHot == 2, input.captionPressed == 2);
  }
}

void DrawButton(Unit id, const rt::UnitRecord& r, const InputState& input, Gdiplus::Graphics& g, int w, int h) {
  const bool hot = input.hovered == id, down = hot && input.pressed == id;
  const bool big = r.props[ButtonEx::kSkin].Int() == int(ButtonSkin::ColourButton);
  Color top = big ? Color(255, 0, 136, 255) : Color(255, 44, 108, 196);
  Color bottom = big ? Color(255, 0, 96, 200) : Color(255, 30, 78, 150);
  if (hot) top = big ? Color(255, 40, 160, 255) : Color(255, 60, 128, 220);
  if (down) top = bottom;
  Gdiplus::LinearGradientBrush fill(Gdiplus::Point(0, 0), Gdiplus::Point(0, h), top, bottom);
  FillRoundRect(g, fill, RectF(0, 0, float(w), float(h)), big ? 8.f : 4.f);
  DrawText(g, r, TextOf(r, ButtonEx::kCaption), RectF(0, 0, float(w), float(h)), 4, false, 0xFFFFFF);
}

void DrawLabel(Unit id, const rt::UnitRecord& r, const InputState& input, Gdiplus::Graphics& g, int w, int h) {
  int32_t colour = r.props[LabelEx::kNormalColour].Int();
  if (r.props[LabelEx::kStateColoursOn].Int() > 0 && input.hovered == id)
    colour = r.props[input.pressed == id ? LabelEx::kPressedColour : LabelEx::kHoverColour].Int();
  DrawText(g, r, TextOf(r, LabelEx::kCaption), RectF(0, 0, float(w), float(h)), r.props[LabelEx::kPlacement].Int(),
           r.props[LabelEx::kWordWrap].Int() != 0, colour);
}

void DrawChoicebox(Unit id, const rt::UnitRecord& r, const InputState& input, Gdiplus::Graphics& g, int w, int h) {
  const float box = 16, x = 4, y = (h - box) / 2;
  const bool ticked = r.props[ChoiceboxEx::kTicked].Int() != 0;
  Gdiplus::SolidBrush fill(ticked ? Color(255, 0, 136, 255) : Color(255, 30, 38, 54));
  FillRoundRect(g, fill, RectF(x, y, box, box), 3);
  Gdiplus::Pen border(input.hovered == id ? Color(255, 80, 170, 255) : Color(255, 110, 124, 150), 1);
  Gdiplus::GraphicsPath path;
  RoundRectPath(path, RectF(x, y, box, box), 3);
  g.DrawPath(&border, &path);
  if (ticked) {
    Gdiplus::Pen tick(Color(255, 255, 255, 255), 2);
    Gdiplus::PointF points[] = {{x + 4, y + 8.5f}, {x + 7, y + 11.5f}, {x + 12.5f, y + 5}};
    g.DrawLines(&tick, points, 3);
  }
  DrawText(g, r, TextOf(r, ChoiceboxEx::kCaption), RectF(x + box + 6, 0, float(w) - (x + box + 6), float(h)), 3,
           false, r.props[ChoiceboxEx::kTextColour].Int());
}

void DrawEditbox(Unit id, const rt::UnitRecord& r, const InputState& input, Gdiplus::Graphics& g, int w, int h) {
  Gdiplus::SolidBrush fill(Color(255, 16, 22, 34));
  FillRoundRect(g, fill, RectF(0, 0, float(w), float(h)), 3);
  Gdiplus::Pen border(input.focused == id ? Color(255, 0, 136, 255) : Color(255, 70, 84, 110), 1);
  Gdiplus::GraphicsPath path;
  RoundRectPath(path, RectF(0.5f, 0.5f, float(w) - 1, float(h) - 1), 3);
  g.DrawPath(&border, &path);
  DrawEdit(r, input.focused == id, g, w, h);
}

void DrawProgress(const rt::UnitRecord& r, Gdiplus::Graphics& g, int w, int h) {
  Gdiplus::SolidBrush track(Color(255, 34, 44, 62));
  FillRoundRect(g, track, RectF(0, 0, float(w), float(h)), h / 2.f);
  const int lo = r.props[ProgressbarEx::kMinimum].Int(), hi = r.props[ProgressbarEx::kMaximum].Int();
  const int pos = r.props[ProgressbarEx::kPosition].Int();
  if (hi <= lo || pos <= lo) return;
  const float filled = float(w) * float(pos - lo) / float(hi - lo);
  Gdiplus::LinearGradientBrush bar(Gdiplus::Point(0, 0), Gdiplus::Point(w, 0), Color(255, 0, 110, 230),
                                   Color(255, 40, 200, 255));
  FillRoundRect(g, bar, RectF(0, 0, std::max(filled, float(h)), float(h)), h / 2.f);
}

}  // namespace

RECT MinimizeButtonRect(int windowWidth) {
  const int right = windowWidth - 6 - kCaptionButtonW - kCaptionButtonGap;
  return RECT{right - kCaptionButtonW, kCaptionButtonTop, right, kCaptionButtonTop + kCaptionButtonH};
}

RECT CloseButtonRect(int windowWidth) {
  const int right = windowWidth - 6;
  return RECT{right - kCaptionButtonW, kCaptionButtonTop, right, kCaptionButtonTop + kCaptionButtonH};
}

void DrawUnit(Unit id, const rt::UnitRecord& r, const InputState& input, Gdiplus::Graphics& g, int w, int h) {
  switch (r.kind) {
    case Kind::WindowEx: DrawWindowSkin(r, input, g, w, h); break;
    case Kind::ButtonEx: DrawButton(id, r, input, g, w, h); break;
    case Kind::LabelEx: DrawLabel(id, r, input, g, w, h); break;
    case Kind::ChoiceboxEx: DrawChoicebox(id, r, input, g, w, h); break;
    case Kind::EditboxEx: DrawEditbox(id, r, input, g, w, h); break;
    case Kind::ProgressbarEx: DrawProgress(r, g, w, h); break;
    case Kind::MinutesboxEx:  // a plain container: its units draw themselves
    case Kind::Window:
    case Kind::Timer: break;
  }
}

}  // namespace kit
