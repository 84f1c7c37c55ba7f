#include "kit/rules.h"

#include <algorithm>

#include "runtime/store.h"

namespace kit {
namespace {

constexpr int32_t kPlaceLimit = 32627;

bool IsAlpha(Kind kind, int index) {
  switch (kind) {
    case Kind::WindowEx: return index == WindowEx::kContentAlpha || index == WindowEx::kWindowAlpha;
    case Kind::ButtonEx: return index == ButtonEx::kAlpha;
    case Kind::LabelEx: return index == LabelEx::kAlpha;
    case Kind::MinutesboxEx: return index == MinutesboxEx::kAlpha;
    case Kind::ChoiceboxEx: return index == ChoiceboxEx::kAlpha;
    case Kind::EditboxEx: return index == EditboxEx::kAlpha;
    case Kind::ProgressbarEx: return index == ProgressbarEx::kAlpha;
    default: return false;
  }
}

bool IsBool(Kind kind, int index) {
  switch (kind) {
    case Kind::WindowEx:
      return index == WindowEx::kLayeredMode || index == WindowEx::kTitleShown ||
             index == WindowEx::kCaptionButtonsShown;
    case Kind::ButtonEx: return index == ButtonEx::kVisible || index == ButtonEx::kDisabled;
    case Kind::LabelEx: return index == LabelEx::kWordWrap;
    case Kind::ChoiceboxEx:
      return index == ChoiceboxEx::kTicked || index == ChoiceboxEx::kVisible ||
             index == ChoiceboxEx::kDisabled;
    case Kind::EditboxEx: return index == EditboxEx::kPassword;
    default: return false;
  }
}

}  // namespace

rt::Value StoredValue(const rt::UnitRecord& r, int index, const rt::Value& v) {
  if (v.type() != rt::Value::Type::Int) return v;
  const int32_t n = v.Int();
  if (index == prop::kLeft || index == prop::kTop)
    return std::clamp(n, -kPlaceLimit, kPlaceLimit);
  if (index == prop::kVisible || index == prop::kDisabled) return n != 0 ? 1 : 0;
  if (index < prop::kFirstKindProperty) return n;
  if (IsAlpha(r.kind, index)) return (n >= -1 && n <= 255) ? n : 255;
  if (IsBool(r.kind, index)) return n != 0 ? 1 : 0;
  if (r.kind == Kind::Timer && index == Timer::kPeriod) return std::max(n, 0);
  if (r.kind == Kind::ProgressbarEx && index == ProgressbarEx::kPosition) {
    const int32_t lo = r.props[ProgressbarEx::kMinimum].Int();
    const int32_t hi = r.props[ProgressbarEx::kMaximum].Int();
    return std::clamp(n, lo, std::max(lo, hi));
  }
  return n;
}

bool ChangesLook(Kind kind, int index) {
  if (index < prop::kFirstKindProperty) return index == prop::kWidth || index == prop::kHeight;
  if (IsAlpha(kind, index)) return false;
  switch (kind) {
    case Kind::ButtonEx: return index != ButtonEx::kVisible;
    case Kind::ChoiceboxEx: return index != ChoiceboxEx::kVisible;
    case Kind::WindowEx: return index != WindowEx::kLayeredMode;
    case Kind::Timer: return false;
    default: return true;
  }
}

}  // namespace kit
