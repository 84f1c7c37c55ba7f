// The skin images the kit draws, carried in the exe as RCDATA resources, and
// the theme colours of the skins that have no images. The pixels are made by
// assets/skins/make_skins.sh.
#pragma once

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

enum class SkinImageId : int {
  // Window skin: stretched over the whole window.
  WindowBackground,  // 179 x 167
  // Caption buttons, 27 x 22, drawn unscaled at the window's top right.
  MinimizeNormal,
  MinimizeHover,
  MinimizePressed,
  MinimizeDisabled,
  CloseNormal,
  CloseHover,
  ClosePressed,
  CloseDisabled,
  // Image skin A, 194 x 30, nine-sliced to the button's size with
  // kButtonSliceMargin.
  ButtonNormal,
  ButtonHover,
  ButtonPressed,
  // Colour button skin, 527 x 313 JPEGs, drawn to the button's size
  // clipped to a rounded rectangle of kFinishCornerRadius.
  FinishNormal,
  FinishHover,  // also pressed
  // Check-box skin, 20 x 20: the box beside the caption.
  CheckUnticked,
  CheckTicked,
  CheckHover,  // unticked box under the mouse or pressed
  // Edit-box skin: the fill, 527 x 313 JPEG, drawn to the box's size inside
  // a border of kEditBorder (kEditBorderFocused while focused).
  EditFill,
  // Its scroll bar: vertical track and thumb 10 x 34, arrows 10 x 9; the
  // horizontal ones 62 x 10, arrows 9 x 10. A one-line box never shows them.
  EditVTrack,
  EditVThumb,
  EditUpNormal,
  EditUpHover,
  EditUpPressed,
  EditDownNormal,
  EditDownHover,
  EditDownPressed,
  EditHTrack,
  EditHThumb,
  EditLeftNormal,
  EditLeftHover,
  EditLeftPressed,
  EditRightNormal,
  EditRightHover,
  EditRightPressed,
  // The edit box's right-click menu: opaque items 262 x 34 stacked in one
  // column, a check mark 18 x 18 and a separator 9 x 10 stretched across.
  MenuItem,
  MenuItemHighlight,
  MenuCheck,
  MenuSeparator,
  Count
};

constexpr int kSkinImageCount = static_cast<int>(SkinImageId::Count);

// The decoded image as a 32bpp premultiplied (PARGB) bitmap, decoded on the
// first call and kept until the process ends; nullptr if the resource is
// missing or does not decode. GDI+ must be started. Safe from any thread.
Gdiplus::Bitmap* SkinImage(SkinImageId id);

// Pixels at each edge of the image skin A states that keep their size when a
// button is drawn: the rounded corners and the rim live inside them.
constexpr int kButtonSliceMargin = 7;
// Corner radius of the colour button, whose JPEG skin has no alpha.
constexpr int kFinishCornerRadius = 10;

// Theme colours, ARGB (0xAARRGGBB).
constexpr Gdiplus::ARGB kAccent = 0xFF0088FF;  // azure
constexpr Gdiplus::ARGB kWindowBorder = 0xFF26344F;
// Colour progress skin: a rounded track, and a bar that runs left to right
// from start to end colour.
constexpr Gdiplus::ARGB kProgressTrack = 0xFF1E2A44;
constexpr Gdiplus::ARGB kProgressBarStart = kAccent;
constexpr Gdiplus::ARGB kProgressBarEnd = 0xFF2EC5FF;
// Panel skin: no fill, the panels only carry their units.
constexpr Gdiplus::ARGB kPanelFill = 0x00000000;
constexpr Gdiplus::ARGB kEditBorder = 0xFF2B3A5A;
constexpr Gdiplus::ARGB kEditBorderFocused = kAccent;
constexpr int kEditCornerRadius = 4;
// The edit box's menu: the items' own fill is in the images.
constexpr Gdiplus::ARGB kMenuBorder = 0xFF2B3A5A;
constexpr Gdiplus::ARGB kMenuText = 0xFFFFFFFF;
constexpr Gdiplus::ARGB kMenuTextDisabled = 0xFF6B7A96;
