// The wizard window as stored: the window record, the eighteen units with
// every initial value, and which handler each event runs.
#include "wizard/stored_window.h"

#include "wizard/closing.h"
#include "wizard/install_folder.h"
#include "wizard/install_timer.h"
#include "wizard/main_button.h"
#include "wizard/opening.h"
#include "wizard/progress_timers.h"
#include "wizard/units.h"

namespace {

using namespace rt;

constexpr int32_t kBlue = 0xFF0000;  // COLORREF
constexpr int32_t kGreen = 0x00FF00;
constexpr int32_t kRed = 0x0000FF;
using placement::kCentred;

constexpr FontSpec Font(int size) { return FontSpec{L"微软雅黑", size, true, 254}; }

const WindowDef kDefinition = {
    {"Quillmere安装向导", 638, 332, 50, 50, /*movable*/ true, /*escCloses*/ true,
     /*inTaskbar*/ true, /*topmost*/ false},
    {
        {Unit::Window, "Quillmere安装向导", Kind::Window, Unit::Window, 0, 0, 638, 332, Font(12),
         {{prop::kVisible, 1}, {prop::kMousePointer, Value::ByteSet(std::string(4, '\0'))}}},
        {Unit::时钟3, "时钟3", Kind::Timer, Unit::Window, 600, 104, 26, 26, Font(12),
         {{Timer::kPeriod, 0}}},
        {Unit::按钮EX3, "按钮EX3", Kind::ButtonEx, Unit::Window, 184, 144, 248, 80, Font(36),
         {{ButtonEx::kCaption, "立即体验"},
          {ButtonEx::kSkin, int32_t(ButtonSkin::ColourButton)},
          {ButtonEx::kVisible, 0},
          {ButtonEx::kAlpha, 0},
          {ButtonEx::kDisabled, 0}}},
        {Unit::时钟2, "时钟2", Kind::Timer, Unit::Window, 576, 48, 26, 26, Font(12),
         {{Timer::kPeriod, 0}}},
        {Unit::时钟1, "时钟1", Kind::Timer, Unit::Window, 512, 32, 26, 26, Font(12),
         {{Timer::kPeriod, 0}}},
        {Unit::进度条EX1, "进度条EX1", Kind::ProgressbarEx, Unit::Window, 8, 261, 616, 10, Font(12),
         {{ProgressbarEx::kPosition, 0},
          {ProgressbarEx::kMinimum, 0},
          {ProgressbarEx::kMaximum, 100},
          {ProgressbarEx::kDirection, 0},
          {ProgressbarEx::kAlpha, 255}}},
        {Unit::标签EX4, "标签EX4", Kind::LabelEx, Unit::Window, 240, 208, 152, 24, Font(12),
         {{LabelEx::kCaption, "正在安装"},
          {LabelEx::kPlacement, kCentred},
          {LabelEx::kWordWrap, 1},
          {LabelEx::kNormalColour, kWhite},
          {LabelEx::kAlpha, 0},
          {LabelEx::kStateColoursOn, 0},
          {LabelEx::kHoverColour, kBlue},
          {LabelEx::kPressedColour, kRed}}},
        {Unit::标签EX3, "标签EX3", Kind::LabelEx, Unit::分组框EX2, 55, 11, 240, 16, Font(12),
         {{LabelEx::kCaption, "《Quillmere用户守则》"},
          {LabelEx::kPlacement, 0},
          {LabelEx::kWordWrap, 1},
          {LabelEx::kNormalColour, kWhite},
          {LabelEx::kAlpha, 255},
          {LabelEx::kStateColoursOn, 1},
          {LabelEx::kHoverColour, kGreen},
          {LabelEx::kPressedColour, kRed}}},
        {Unit::选择框EX1, "选择框EX1", Kind::ChoiceboxEx, Unit::分组框EX2, 0, 0, 64, 40, Font(12),
         {{ChoiceboxEx::kCaption, "已同意"},
          {ChoiceboxEx::kPlacement, 1},
          {ChoiceboxEx::kTicked, 0},
          {ChoiceboxEx::kTextColour, kWhite},
          {ChoiceboxEx::kVisible, 1},
          {ChoiceboxEx::kAlpha, 255},
          {ChoiceboxEx::kDisabled, 0}}},
        {Unit::分组框EX2, "分组框EX2", Kind::MinutesboxEx, Unit::Window, -223, 151, 376, 40, Font(12),
         {{MinutesboxEx::kCaption, ""}, {MinutesboxEx::kAlpha, 255}}},
        {Unit::选择框EX3, "选择框EX3", Kind::ChoiceboxEx, Unit::Window, -223, 250, 223, 40, Font(12),
         {{ChoiceboxEx::kCaption, "创建开始菜单快捷方式"},
          {ChoiceboxEx::kPlacement, 1},
          {ChoiceboxEx::kTicked, 1},
          {ChoiceboxEx::kTextColour, kWhite},
          {ChoiceboxEx::kVisible, 1},
          {ChoiceboxEx::kAlpha, 255},
          {ChoiceboxEx::kDisabled, 0}}},
        {Unit::选择框EX2, "选择框EX2", Kind::ChoiceboxEx, Unit::Window, -223, 200, 223, 40, Font(12),
         {{ChoiceboxEx::kCaption, "创建桌面快捷方式"},
          {ChoiceboxEx::kPlacement, 1},
          {ChoiceboxEx::kTicked, 1},
          {ChoiceboxEx::kTextColour, kWhite},
          {ChoiceboxEx::kVisible, 1},
          {ChoiceboxEx::kAlpha, 255},
          {ChoiceboxEx::kDisabled, 0}}},
        {Unit::按钮EX2, "按钮EX2", Kind::ButtonEx, Unit::分组框EX1, 571, 5, 55, 22, Font(12),
         {{ButtonEx::kCaption, "浏览"},
          {ButtonEx::kSkin, int32_t(ButtonSkin::ImageA)},
          {ButtonEx::kVisible, 1},
          {ButtonEx::kAlpha, 255},
          {ButtonEx::kDisabled, 0}}},
        {Unit::编辑框EX1, "编辑框EX1", Kind::EditboxEx, Unit::分组框EX1, 80, 5, 485, 24, Font(12),
         {{EditboxEx::kContent, ""},
          {EditboxEx::kInputRestriction, 1},
          {EditboxEx::kPassword, 0},
          {EditboxEx::kMaskChar, "*"},
          {EditboxEx::kTextColour, kWhite},
          {EditboxEx::kAlpha, 255},
          {EditboxEx::kCaretColour, int32_t(0xFF000000)},
          {EditboxEx::kSelectionColour, int32_t(0x3C0088FF)}}},
        {Unit::标签EX2, "标签EX2", Kind::LabelEx, Unit::分组框EX1, -16, 1, 118, 34, Font(16),
         {{LabelEx::kCaption, "安装路径"},
          {LabelEx::kPlacement, kCentred},
          {LabelEx::kWordWrap, 1},
          {LabelEx::kNormalColour, kWhite},
          {LabelEx::kAlpha, 255},
          {LabelEx::kStateColoursOn, 0},
          {LabelEx::kHoverColour, kBlue},
          {LabelEx::kPressedColour, kRed}}},
        {Unit::分组框EX1, "分组框EX1", Kind::MinutesboxEx, Unit::Window, -629, 114, 629, 30, Font(12),
         {{MinutesboxEx::kCaption, ""}, {MinutesboxEx::kAlpha, 255}}},
        {Unit::按钮EX1, "按钮EX1", Kind::ButtonEx, Unit::Window, 504, 280, 112, 32, Font(12),
         {{ButtonEx::kCaption, "下一步"},
          {ButtonEx::kSkin, int32_t(ButtonSkin::ImageA)},
          {ButtonEx::kVisible, 1},
          {ButtonEx::kAlpha, 255},
          {ButtonEx::kDisabled, 0}}},
        {Unit::标签EX1, "标签EX1", Kind::LabelEx, Unit::Window, 108, 51, 400, 48, Font(26),
         {{LabelEx::kCaption, "欢迎使用Quillmere安装向导"},
          {LabelEx::kPlacement, kCentred},
          {LabelEx::kWordWrap, 1},
          {LabelEx::kNormalColour, kWhite},
          {LabelEx::kAlpha, 255},
          {LabelEx::kStateColoursOn, 0},
          {LabelEx::kHoverColour, kBlue},
          {LabelEx::kPressedColour, kRed}}},
        {Unit::窗口EX1, "窗口EX1", Kind::WindowEx, Unit::Window, 0, 0, 60, 60, Font(12),
         {{WindowEx::kTitle, "Quillmere安装向导"},
          {WindowEx::kTitleShown, 1},
          {WindowEx::kCaptionButtonsShown, 1},
          {WindowEx::kLayeredMode, 1},
          {WindowEx::kBorderType, 0},
          {WindowEx::kWindowAlpha, 255},
          {WindowEx::kContentAlpha, 0}}},
    },
    {
        {Unit::Window, event::kCreated, OnWindowCreated},
        {Unit::Window, event::kMayClose, OnWindowClosing},
        {Unit::按钮EX1, event::kClicked, OnMainButtonClick},
        {Unit::按钮EX2, event::kClicked, OnBrowseClick},
        {Unit::按钮EX3, event::kClicked, OnFinishClick},
        {Unit::标签EX3, event::kMouseEntered, OnRulesCaptionEnter},
        {Unit::标签EX3, event::kMouseLeft, OnRulesCaptionLeave},
        {Unit::时钟1, event::kTick, OnStartTimer},
        {Unit::时钟2, event::kTick, OnDotsTimer},
        {Unit::时钟3, event::kTick, OnInstallTimer},
    },
};

}  // namespace

const rt::WindowDef& StoredWindowDefinition() { return kDefinition; }
