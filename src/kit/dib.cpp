#include "kit/dib.h"

namespace kit {

Dib::~Dib() {
  if (previous_) SelectObject(dc_, previous_);
  if (ownsDc_) DeleteDC(dc_);
  if (bitmap_) DeleteObject(bitmap_);
}

bool Dib::Create(int width, int height, HDC lentDc) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  bitmap_ = CreateDIBSection(lentDc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (!bitmap_) return false;
  bits_ = static_cast<uint32_t*>(pixels);
  ownsDc_ = lentDc == nullptr;
  dc_ = ownsDc_ ? CreateCompatibleDC(nullptr) : lentDc;
  previous_ = SelectObject(dc_, bitmap_);
  width_ = width;
  height_ = height;
  static volatile LONG created = 0;
  serial_ = uint32_t(InterlockedIncrement(&created));
  return true;
}

}  // namespace kit
