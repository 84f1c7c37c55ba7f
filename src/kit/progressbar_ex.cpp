// The colour progress skin: a rounded track, and a bar that fills from the
// left with a gradient laid over the whole track, so its colour tells how
// far it has come.
#include <algorithm>

#include "kit/draw.h"
#include "kit/paint.h"
#include "kit/skin_images.h"

namespace kit {

void DrawProgressbar(const rt::UnitRecord& r, const UnitLook&, Gdiplus::Graphics& g, int w, int h) {
  const float radius = h / 2.f;
  FillRoundRect(g, Gdiplus::SolidBrush(Gdiplus::Color(kProgressTrack)), Gdiplus::RectF(0, 0, float(w), float(h)),
                radius);
  const int lo = r.props[ProgressbarEx::kMinimum].Int(), hi = r.props[ProgressbarEx::kMaximum].Int();
  const int pos = std::clamp(r.props[ProgressbarEx::kPosition].Int(), lo, std::max(lo, hi));
  if (hi <= lo || pos <= lo) return;
  // Never thinner than round: the first steps show as a dot.
  const float filled = std::max(float(w) * float(pos - lo) / float(hi - lo), float(h));
  Gdiplus::LinearGradientBrush bar(Gdiplus::PointF(0, 0), Gdiplus::PointF(float(w), 0),
                                   Gdiplus::Color(kProgressBarStart), Gdiplus::Color(kProgressBarEnd));
  FillRoundRect(g, bar, Gdiplus::RectF(0, 0, std::min(filled, float(w)), float(h)), radius);
}

}  // namespace kit
