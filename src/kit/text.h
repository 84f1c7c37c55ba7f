// Text and fonts for drawing: the units' texts are GBK, GDI+ wants UTF-16.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <string>

#include "runtime/definition.h"

namespace kit {

std::wstring FromGbk(const std::string& text);
std::string ToGbk(const std::wstring& text);

// Made once per face and size, kept for the life of the program.
Gdiplus::Font& FontFor(const rt::FontSpec& spec);

// A COLORREF (0x00BBGGRR) with the given alpha as a GDI+ colour.
Gdiplus::Color FromColorref(int32_t colorref, int alpha = 255);
// An ARGB value (0xAARRGGBB).
Gdiplus::Color FromArgb(int32_t argb);

}  // namespace kit
