// The kinds of unit the kit knows, and the index of each property the
// program or the window definition uses. Indices 0..7 are common to every
// kind; from 8 on each kind has its own list.
#pragma once

enum class Kind { Window, WindowEx, ButtonEx, LabelEx, MinutesboxEx, ChoiceboxEx, EditboxEx, ProgressbarEx, Timer };

namespace prop {
constexpr int kLeft = 0, kTop = 1, kWidth = 2, kHeight = 3, kTag = 4, kVisible = 5,
              kDisabled = 6, kMousePointer = 7;
constexpr int kFirstKindProperty = 8;
constexpr int kPropertyCount = 32;
}  // namespace prop

namespace WindowEx {
constexpr int kTitle = 8, kTitleShown = 9, kCaptionButtonsShown = 10, kLayeredMode = 22,
              kBorderType = 23, kWindowAlpha = 26, kContentAlpha = 27;
}
namespace ButtonEx {
constexpr int kCaption = 8, kSkin = 9, kVisible = 12, kAlpha = 13, kDisabled = 15;
}
namespace LabelEx {
constexpr int kCaption = 8, kPlacement = 9, kWordWrap = 10, kNormalColour = 11, kAlpha = 16,
              kStateColoursOn = 17, kHoverColour = 18, kPressedColour = 19;
}
namespace MinutesboxEx {
constexpr int kCaption = 8, kAlpha = 13;
}
namespace ChoiceboxEx {
constexpr int kCaption = 8, kPlacement = 9, kTicked = 10, kTextColour = 11, kVisible = 12,
              kAlpha = 13, kDisabled = 15;
}
namespace EditboxEx {
constexpr int kContent = 8, kInputRestriction = 13, kPassword = 14, kMaskChar = 15,
              kTextColour = 16, kAlpha = 17, kCaretColour = 23, kSelectionColour = 24;
}
namespace ProgressbarEx {
constexpr int kPosition = 8, kMinimum = 9, kMaximum = 10, kDirection = 11, kAlpha = 14;
}
namespace Timer {
constexpr int kPeriod = 8;
}

// Skins a button can wear.
enum class ButtonSkin { ImageA = 0, ColourButton = 1 };
