// Colour and pointer conversions the opening handlers use.
#pragma once

#include <cstdint>
#include <string>

// (alpha << 24) | (R << 16) | (G << 8) | B from a COLORREF's bytes 0..2.
int32_t ToArgb(int32_t colorref, int32_t alpha);
// The four little-endian bytes of n.
std::string ToBytes(int32_t n);

// Is64BitWindows: whether Windows is 64-bit: a 32-bit process asks whether
// it runs under WOW64.
int32_t Is64BitWindows();
