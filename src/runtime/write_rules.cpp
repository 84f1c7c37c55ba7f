#include "runtime/write_rules.h"

#include <algorithm>

#include "runtime/store.h"

namespace rt {
namespace {

constexpr int32_t kPlaceLimit = 32627;

}  // namespace

Value StoredValue(const UnitRecord& r, int index, const Value& v) {
  if (v.type() != Value::Type::Int) return v;
  const int32_t n = v.Int();
  if (index == prop::kLeft || index == prop::kTop)
    return std::clamp(n, -kPlaceLimit, kPlaceLimit);
  if (index == prop::kVisible || index == prop::kDisabled) return n != 0 ? 1 : 0;
  if (index < prop::kFirstKindProperty) return n;
  const KindRow& row = RowOf(r.kind);
  if (Has(row.alphas, index)) return (n >= -1 && n <= 255) ? n : 255;
  if (Has(row.bools, index)) return n != 0 ? 1 : 0;
  if (Has(row.nonNegative, index)) return std::max(n, 0);
  if (index == row.position) {
    const int32_t lo = r.props[row.minimum].Int();
    const int32_t hi = r.props[row.maximum].Int();
    return std::clamp(n, lo, std::max(lo, hi));
  }
  return n;
}

bool ChangesLook(Kind kind, int index) {
  if (index < prop::kFirstKindProperty) return index == prop::kWidth || index == prop::kHeight;
  const KindRow& row = RowOf(kind);
  return !Has(row.alphas, index) && !Has(row.sameLook, index);
}

bool NeedsWindowThread(Kind kind, int index) {
  return index < prop::kFirstKindProperty || Has(RowOf(kind).windowThread, index);
}

}  // namespace rt
