// The window's picture: each unit drawn into a cached layer only when its
// look changes, and a frame that blends the layers at their places and
// alphas. Needs no window: a test or a benchmark composes off screen.
#pragma once

#include <windows.h>

#include <cstdint>

#include "kit/scene.h"

namespace kit {

// A top-down 32bpp DIB section; *bits receives its pixels.
HBITMAP CreateTopDownDib(HDC dc, int width, int height, uint32_t** bits);

// A top-down 32bpp premultiplied ARGB bitmap that GDI can select.
class Frame {
 public:
  Frame() = default;
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;
  ~Frame();

  bool Create(int width, int height);
  HDC dc() const { return dc_; }
  uint32_t* bits() const { return bits_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  uint32_t* bits_ = nullptr;
  int width_ = 0, height_ = 0;
};

// Draws the scene into the frame, which must be the scene's size.
void ComposeFrame(const Scene& scene, Frame& frame);

// Forgets every cached layer: the units were built anew.
void DropLayers();

}  // namespace kit
