#include "kit/edit_layout.h"

#include <algorithm>
#include <cstdlib>

#include "kit/text.h"

namespace kit {

std::wstring ShownText(const rt::UnitRecord& r) {
  const std::wstring content = FromGbk(r.props[EditboxEx::kContent].Text());
  if (!r.props[EditboxEx::kPassword].Int()) return content;
  const std::wstring mask = FromGbk(r.props[EditboxEx::kMaskChar].Text());
  return std::wstring(content.size(), mask.empty() ? L'*' : mask[0]);
}

int IndexAt(const std::vector<int>& widths, int x) {
  int best = 0;
  for (int i = 1; i < int(widths.size()); ++i) {
    if (std::abs(widths[i] - x) < std::abs(widths[best] - x)) best = i;
  }
  return best;
}

int ScrollToShow(const std::vector<int>& widths, int caret, int scroll, int boxWidth) {
  const int room = std::max(1, boxWidth - 1);  // the caret's own pixel
  const int caretX = widths[std::clamp(caret, 0, int(widths.size()) - 1)];
  scroll = std::clamp(scroll, caretX - room, caretX);
  return std::clamp(scroll, 0, std::max(0, widths.back() - room));
}

}  // namespace kit
