// The window's picture: each unit drawn once into a cached layer when its
// look changes, and a frame that blends the layers at their places.
#pragma once

#include <windows.h>

#include <cstdint>

namespace kit {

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

// Draws every unit of the window into frame. Takes the store lock itself.
void ComposeFrame(Frame& frame);

// The unit's look depends on input state that changed (hover, press,
// focus, caret): redraw its layer at the next frame.
void InvalidateLayer(int unitIndex);

}  // namespace kit
