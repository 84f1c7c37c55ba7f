// Arithmetic on premultiplied ARGB pixels, two channels at a time.
#pragma once

#include <cstdint>

namespace kit {

// Every channel times alpha / 256 (0..255).
inline uint32_t ScalePixel(uint32_t p, uint32_t alpha) {
  const uint32_t rb = ((p & 0x00FF00FF) * alpha) >> 8 & 0x00FF00FF;
  const uint32_t ag = ((p >> 8) & 0x00FF00FF) * alpha & 0xFF00FF00;
  return rb | ag;
}

// src laid over dst.
inline uint32_t Over(uint32_t src, uint32_t dst) {
  const uint32_t inv = 255 - (src >> 24);
  return inv ? src + ScalePixel(dst, inv) : src;
}

}  // namespace kit
