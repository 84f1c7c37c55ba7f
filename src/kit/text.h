// Text and fonts for drawing: the units' texts are GBK, GDI+ wants UTF-16.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <string>

#include "runtime/definition.h"

namespace kit {

std::wstring FromGbk(const std::string& text);
std::string ToGbk(const std::wstring& text);

// Made once per face, size and style, kept for the life of the program.
Gdiplus::Font& FontFor(const rt::FontSpec& spec);

// Text placement v: line v / 3 (top, centre, bottom), column v % 3 (left,
// centre, right). Typographic: no padding beside the text, so a caption
// placed at the left starts at its unit's left edge. Made once.
const Gdiplus::StringFormat& PlacementFormat(int placement, bool wrap);

// Draws text in the unit's font and colour with its text alpha; the
// graphics must render text anti-aliased.
void DrawPlacedText(Gdiplus::Graphics& g, const rt::FontSpec& font, const std::string& gbk,
                    const Gdiplus::RectF& box, int placement, bool wrap, Gdiplus::Color colour);

// A COLORREF (0x00BBGGRR) with the given alpha as a GDI+ colour.
Gdiplus::Color FromColorref(int32_t colorref, int alpha = 255);
// An ARGB value (0xAARRGGBB).
Gdiplus::Color FromArgb(int32_t argb);

}  // namespace kit
