// Text for drawing: the units' texts are GBK; glyphs come from GDI, whose
// hinted anti-aliased glyphs stay crisp at 12 pixels and keep their
// spacing where GDI+ spreads them (synthetic bold, as under Wine).
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <string>
#include <vector>

#include "runtime/window_def.h"

namespace kit {

std::wstring FromGbk(const std::string& text);
std::string ToGbk(const std::wstring& text);
// The system's ANSI code page: the one the install's calls read texts in.
std::wstring FromAnsi(const std::string& text);
std::string ToAnsi(const std::wstring& text);

// Text placement v (placement::): line v / 3 (top, centre, bottom), column v % 3 (left,
// centre, right). A placed text starts right at its box's edge. With wrap
// the lines break at the box's width. Drawn anti-aliased in colour (its
// alpha included); the box's fractions are rounded to whole pixels.
void DrawPlacedText(Gdiplus::Graphics& g, const rt::FontSpec& font, const std::wstring& text,
                    const Gdiplus::RectF& box, int placement, bool wrap, Gdiplus::Color colour);
void DrawPlacedText(Gdiplus::Graphics& g, const rt::FontSpec& font, const std::string& gbk,
                    const Gdiplus::RectF& box, int placement, bool wrap, Gdiplus::Color colour);

// Widths in pixels of the first 0, 1, ..., n characters of one line of text.
std::vector<int> PrefixWidths(const rt::FontSpec& font, const std::wstring& text);
// The height of a line of text in the font.
int LineHeight(const rt::FontSpec& font);

// A COLORREF (0x00BBGGRR) with the given alpha as a GDI+ colour.
Gdiplus::Color FromColorref(int32_t colorref, int alpha = 255);
// An ARGB value (0xAARRGGBB).
Gdiplus::Color FromArgb(int32_t argb);

}  // namespace kit
