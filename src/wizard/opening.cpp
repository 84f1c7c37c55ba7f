// Opening the window, and the hand pointer over the user-rules caption.
#include "wizard/opening.h"

#include "runtime/kinds.h"
#include "runtime/properties.h"
#include "wizard/install_folder.h"
#include "wizard/step_loop.h"
#include "wizard/units.h"

using rt::Window;
using rt::WriteUnitProperty;

namespace {

constexpr int32_t kCaretDark = 0x231C19;   // COLORREF of the edit box's caret and selection
constexpr int32_t kRulesHover = 0xFF8800;  // azure
constexpr int32_t kHandPointer = 14, kDefaultPointer = 0;
constexpr StepLoop kFadeIn{Unit::窗口EX1, WindowEx::kContentAlpha, +1, Passed::Above, 254, 2};

}  // namespace

int32_t ToArgb(int32_t colorref, int32_t alpha) {
  const uint32_t c = uint32_t(colorref);
  const uint32_t rgb = (c & 0xFF) * 65536 + ((c >> 8) & 0xFF) * 256 + ((c >> 16) & 0xFF);
  return int32_t((uint32_t(alpha & 0xFF) << 24) | rgb);
}

std::string ToBytes(int32_t n) {
  const uint32_t u = uint32_t(n);
  return std::string{char(u & 0xFF), char((u >> 8) & 0xFF), char((u >> 16) & 0xFF), char(u >> 24)};
}

void OnWindowCreated() {
  WriteUnitProperty(Window::Wizard, Unit::按钮EX1, ButtonEx::kDisabled, 1);
  WriteUnitProperty(Window::Wizard, Unit::编辑框EX1, EditboxEx::kContent,
                    Is64BitWindows() ? kDefaultFolder64 : kDefaultFolder32);
  WriteUnitProperty(Window::Wizard, Unit::标签EX1, prop::kTop, 150);
  WriteUnitProperty(Window::Wizard, Unit::编辑框EX1, EditboxEx::kCaretColour, ToArgb(kCaretDark, 255));
  WriteUnitProperty(Window::Wizard, Unit::编辑框EX1, EditboxEx::kSelectionColour, ToArgb(kCaretDark, 255));
  WriteUnitProperty(Window::Wizard, Unit::标签EX3, LabelEx::kHoverColour, kRulesHover);
  WriteUnitProperty(Window::Wizard, Unit::Window, prop::kVisible, 1);
  RunStepLoop(kFadeIn);
  WriteUnitProperty(Window::Wizard, Unit::窗口EX1, WindowEx::kLayeredMode, 0);
  WriteUnitProperty(Window::Wizard, Unit::按钮EX1, ButtonEx::kDisabled, 0);
}

void OnRulesCaptionEnter(int32_t, int32_t) {
  WriteUnitProperty(Window::Wizard, Unit::Window, prop::kMousePointer, rt::Value::ByteSet(ToBytes(kHandPointer)));
}

void OnRulesCaptionLeave(int32_t, int32_t) {
  WriteUnitProperty(Window::Wizard, Unit::Window, prop::kMousePointer, rt::Value::ByteSet(ToBytes(kDefaultPointer)));
}
