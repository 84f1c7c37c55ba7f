// A top-down 32bpp DIB section selected into a DC while it lives: into a
// memory DC of its own, or into one the caller lends. What GDI draws into it
// and UpdateLayeredWindow presents from, as premultiplied ARGB.
#pragma once

#include <windows.h>

#include <cstdint>

namespace kit {

class Dib {
 public:
  Dib() = default;
  Dib(const Dib&) = delete;
  Dib& operator=(const Dib&) = delete;
  ~Dib();

  // Once per object; false when GDI has no room for it.
  bool Create(int width, int height, HDC lentDc = nullptr);
  HDC dc() const { return dc_; }
  uint32_t* bits() const { return bits_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Tells DIBs apart where a new one takes the memory of one destroyed.
  uint32_t serial() const { return serial_; }

 private:
  HDC dc_ = nullptr;
  bool ownsDc_ = false;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  uint32_t* bits_ = nullptr;
  int width_ = 0, height_ = 0;
  uint32_t serial_ = 0;
};

}  // namespace kit
