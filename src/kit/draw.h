// How each kind of unit draws itself into its own layer at (0,0), from its
// record and its look alone: no window, so a test or a benchmark can draw
// off screen.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <cstdint>
#include <vector>

#include "kit/look.h"
#include "runtime/store.h"

namespace kit {

// The graphics must have been through PrepareGraphics.
void DrawUnit(const rt::UnitRecord& r, const UnitLook& look, Gdiplus::Graphics& g, int w, int h);

// The window skin draws in two layers: its background with the border and
// the title, which stays, painted into w x h premultiplied pixels, and over
// it the caption buttons, which change with the mouse (drawn in a layer at
// CaptionButtonsRect).
void PaintWindowSkin(const rt::UnitRecord& r, int w, int h, uint32_t* pixels);
void DrawCaptionButtons(const rt::UnitRecord& r, const UnitLook& look, Gdiplus::Graphics& g, int w, int h);
void DrawButton(const rt::UnitRecord& r, const UnitLook& look, Gdiplus::Graphics& g, int w, int h);
void DrawLabel(const rt::UnitRecord& r, const UnitLook& look, Gdiplus::Graphics& g, int w, int h);
void DrawChoicebox(const rt::UnitRecord& r, const UnitLook& look, Gdiplus::Graphics& g, int w, int h);
void DrawEditbox(const rt::UnitRecord& r, const UnitLook& look, Gdiplus::Graphics& g, int w, int h);

// The progress bar's layer is put together from two pictures drawn once for
// its size, the empty track and the full bar: its position moves at every
// tick of a climb, and copying pixels costs a fraction of filling the
// shapes again.
struct ProgressbarParts {
  int width = 0, height = 0;
  std::vector<uint32_t> track;    // premultiplied ARGB, top-down
  std::vector<uint8_t> coverage;  // how much of each pixel the full bar covers
  std::vector<uint32_t> colour;   // the full bar's opaque colour in each column
};

// Fills w x h pixels with the bar at the unit's position, drawing the parts
// first when their size is not w x h.
void PaintProgressbar(const rt::UnitRecord& r, ProgressbarParts& parts, int w, int h, uint32_t* pixels);

// The window skin's caption buttons, in window coordinates.
RECT CaptionButtonRect(CaptionButton button, int windowWidth);
RECT CaptionButtonsRect(int windowWidth);  // both
CaptionButton CaptionButtonAt(POINT p, int windowWidth);

}  // namespace kit
