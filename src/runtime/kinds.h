// The kinds of unit, the index of each property the program or the window
// definition uses, and one row per kind saying how the store, the scene and
// the input treat it. Indices 0..7 are common to every kind; from 8 on each
// kind has its own list.
#pragma once

#include <cstdint>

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

// Text placement v: line v / 3 (top, centre, bottom), column v % 3 (left,
// centre, right).
namespace placement {
constexpr int kTopLeft = 0, kCentreLeft = 3, kCentred = 4, kCentreRight = 5;
}

constexpr int32_t kWhite = 0xFFFFFF;  // COLORREF

// A set of property indices, one bit each.
using PropertySet = uint32_t;
constexpr PropertySet Props() { return 0; }
template <typename... Rest>
constexpr PropertySet Props(int index, Rest... rest) {
  return (PropertySet(1) << index) | Props(rest...);
}
constexpr bool Has(PropertySet set, int index) { return index >= 0 && index < 32 && (set >> index & 1); }
constexpr PropertySet kAllProperties = ~PropertySet(0);

// How a shown unit takes the mouse.
enum class Hit {
  Through,  // lets the mouse through to what lies below
  Skin,     // the window skin: everywhere no other unit is
  Solid,    // catches the mouse while it can be seen
};

constexpr int kNone = -1;

struct KindRow {
  bool placed = false;  // lies in the scene (a panel too, though it draws nothing itself)
  bool panel = false;   // carries the units whose parent it is, cut at its edges
  int alpha = kNone;    // the property its picture is blended by; kNone: opaque
  PropertySet alphas = 0;       // kept to -1..255, anything else stores 255
  int visible = kNone;          // its own visible flag beside the common one
  int disabled = kNone;         // its own disabled flag beside the common one
  PropertySet bools = 0;        // any nonzero write stores 1
  PropertySet nonNegative = 0;  // a negative write stores 0
  int position = kNone, minimum = kNone, maximum = kNone;  // position kept between the two
  PropertySet sameLook = 0;      // kind properties whose change leaves its picture as it was
  PropertySet windowThread = 0;  // kind properties whose write needs the window's thread
  Hit hit = Hit::Through;
  int hitSwitch = kNone;      // Solid only while this property is above 0
  int clickToggles = kNone;   // a click toggles this property
  bool clickRaises = false;   // a click raises its clicked event
  bool keepsClick = false;    // a click while disabled is kept until it is enabled
  bool takesKeys = false;     // the edit box: focus, caret, keys, I-beam pointer
};

// In Kind order.
constexpr KindRow kKindRows[] = {
    /* Window: the window itself, drawn by its skin */ KindRow{},
    /* WindowEx */ [] {
      KindRow r;
      r.placed = true;
      // Applied to the whole window when it is presented, not to its picture.
      r.alphas = Props(WindowEx::kWindowAlpha, WindowEx::kContentAlpha);
      r.bools = Props(WindowEx::kLayeredMode, WindowEx::kTitleShown, WindowEx::kCaptionButtonsShown);
      r.sameLook = r.windowThread = Props(WindowEx::kLayeredMode);
      r.hit = Hit::Skin;
      return r;
    }(),
    /* ButtonEx */ [] {
      KindRow r;
      r.placed = true;
      r.alpha = ButtonEx::kAlpha;
      r.alphas = Props(ButtonEx::kAlpha);
      r.visible = ButtonEx::kVisible;
      r.disabled = ButtonEx::kDisabled;
      r.bools = Props(ButtonEx::kVisible, ButtonEx::kDisabled);
      r.sameLook = Props(ButtonEx::kVisible);
      r.windowThread = Props(ButtonEx::kDisabled);  // the kit's kept click
      r.hit = Hit::Solid;
      r.clickRaises = true;
      // The main button is disabled while the window fades in: a user who
      // presses it as soon as it shows must not have to press again.
      r.keepsClick = true;
      return r;
    }(),
    /* LabelEx */ [] {
      KindRow r;
      r.placed = true;
      r.alpha = LabelEx::kAlpha;
      r.alphas = Props(LabelEx::kAlpha);
      r.bools = Props(LabelEx::kWordWrap);
      // Like static text, unless its state colours are on.
      r.hit = Hit::Solid;
      r.hitSwitch = LabelEx::kStateColoursOn;
      return r;
    }(),
    /* MinutesboxEx: the panel */ [] {
      KindRow r;
      r.placed = r.panel = true;
      r.alpha = MinutesboxEx::kAlpha;
      r.alphas = Props(MinutesboxEx::kAlpha);
      return r;
    }(),
    /* ChoiceboxEx */ [] {
      KindRow r;
      r.placed = true;
      r.alpha = ChoiceboxEx::kAlpha;
      r.alphas = Props(ChoiceboxEx::kAlpha);
      r.visible = ChoiceboxEx::kVisible;
      r.disabled = ChoiceboxEx::kDisabled;
      r.bools = Props(ChoiceboxEx::kTicked, ChoiceboxEx::kVisible, ChoiceboxEx::kDisabled);
      r.sameLook = Props(ChoiceboxEx::kVisible);
      r.hit = Hit::Solid;
      r.clickToggles = ChoiceboxEx::kTicked;
      return r;
    }(),
    /* EditboxEx */ [] {
      KindRow r;
      r.placed = true;
      r.alpha = EditboxEx::kAlpha;
      r.alphas = Props(EditboxEx::kAlpha);
      r.bools = Props(EditboxEx::kPassword);
      r.hit = Hit::Solid;
      r.takesKeys = true;
      return r;
    }(),
    /* ProgressbarEx */ [] {
      KindRow r;
      r.placed = true;
      r.alpha = ProgressbarEx::kAlpha;
      r.alphas = Props(ProgressbarEx::kAlpha);
      r.position = ProgressbarEx::kPosition;
      r.minimum = ProgressbarEx::kMinimum;
      r.maximum = ProgressbarEx::kMaximum;
      return r;
    }(),
    /* Timer */ [] {
      KindRow r;
      r.nonNegative = r.windowThread = Props(Timer::kPeriod);
      r.sameLook = kAllProperties;
      return r;
    }(),
};
static_assert(sizeof(kKindRows) / sizeof(kKindRows[0]) == int(Kind::Timer) + 1, "one row per kind");

constexpr const KindRow& RowOf(Kind kind) { return kKindRows[int(kind)]; }
