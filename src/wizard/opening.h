// Opening the window, and the hand pointer over the user-rules caption;
// with the colour and pointer conversions they use.
#pragma once

#include <cstdint>
#include <string>

// (alpha << 24) | (R << 16) | (G << 8) | B from a COLORREF's bytes 0..2.
int32_t ToArgb(int32_t colorref, int32_t alpha);
// The four little-endian bytes of n.
std::string ToBytes(int32_t n);

void OnWindowCreated();
void OnRulesCaptionEnter(int32_t, int32_t);
void OnRulesCaptionLeave(int32_t, int32_t);
