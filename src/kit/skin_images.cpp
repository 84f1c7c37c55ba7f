#include "kit/skin_images.h"

#include <shlwapi.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>

#include "runtime/lock.h"

namespace {

// Resource names in SkinImageId order; skins.rc maps each to its file.
constexpr const char* kResourceNames[] = {
    "SKIN_WINDOW_BACKGROUND",
    "SKIN_MINIMIZE_NORMAL",
    "SKIN_MINIMIZE_HOVER",
    "SKIN_MINIMIZE_PRESSED",
    "SKIN_MINIMIZE_DISABLED",
    "SKIN_CLOSE_NORMAL",
    "SKIN_CLOSE_HOVER",
    "SKIN_CLOSE_PRESSED",
    "SKIN_CLOSE_DISABLED",
    "SKIN_BUTTON_NORMAL",
    "SKIN_BUTTON_HOVER",
    "SKIN_BUTTON_PRESSED",
    "SKIN_FINISH_NORMAL",
    "SKIN_FINISH_HOVER",
    "SKIN_CHECK_UNTICKED",
    "SKIN_CHECK_TICKED",
    "SKIN_CHECK_HOVER",
    "SKIN_EDIT_FILL",
    "SKIN_EDIT_VTRACK",
    "SKIN_EDIT_VTHUMB",
    "SKIN_EDIT_UP_NORMAL",
    "SKIN_EDIT_UP_HOVER",
    "SKIN_EDIT_UP_PRESSED",
    "SKIN_EDIT_DOWN_NORMAL",
    "SKIN_EDIT_DOWN_HOVER",
    "SKIN_EDIT_DOWN_PRESSED",
    "SKIN_EDIT_HTRACK",
    "SKIN_EDIT_HTHUMB",
    "SKIN_EDIT_LEFT_NORMAL",
    "SKIN_EDIT_LEFT_HOVER",
    "SKIN_EDIT_LEFT_PRESSED",
    "SKIN_EDIT_RIGHT_NORMAL",
    "SKIN_EDIT_RIGHT_HOVER",
    "SKIN_EDIT_RIGHT_PRESSED",
    "SKIN_MENU_ITEM",
    "SKIN_MENU_ITEM_HIGHLIGHT",
    "SKIN_MENU_CHECK",
    "SKIN_MENU_SEPARATOR",
};
static_assert(std::size(kResourceNames) == kSkinImageCount,
              "every SkinImageId needs its resource name");

// Never deleted: they serve every frame until the process ends, and deleting
// them after GdiplusShutdown would crash.
Gdiplus::Bitmap* gImages[kSkinImageCount];
bool gDecoded[kSkinImageCount];
rt::Lock gDecodeLock;

struct ComRelease {
  void operator()(IUnknown* object) const { object->Release(); }
};

// Copies the decoded pixels into a bitmap of its own in PARGB, the format
// GDI+ blends fastest, so the decoder and its stream can go at once.
Gdiplus::Bitmap* ToPargb(Gdiplus::Bitmap& decoded) {
  Gdiplus::Rect rect(0, 0, decoded.GetWidth(), decoded.GetHeight());
  auto copy = std::make_unique<Gdiplus::Bitmap>(rect.Width, rect.Height,
                                                PixelFormat32bppPARGB);
  if (copy->GetLastStatus() != Gdiplus::Ok) return nullptr;
  Gdiplus::BitmapData from{};
  if (decoded.LockBits(&rect, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &from) !=
      Gdiplus::Ok) {
    return nullptr;
  }
  Gdiplus::BitmapData to{};
  const bool locked = copy->LockBits(&rect, Gdiplus::ImageLockModeWrite,
                                     PixelFormat32bppPARGB, &to) == Gdiplus::Ok;
  if (locked) {
    for (int y = 0; y < rect.Height; ++y) {
      std::memcpy(static_cast<BYTE*>(to.Scan0) + y * to.Stride,
                  static_cast<const BYTE*>(from.Scan0) + y * from.Stride, rect.Width * 4);
    }
    copy->UnlockBits(&to);
  }
  decoded.UnlockBits(&from);
  return locked ? copy.release() : nullptr;
}

Gdiplus::Bitmap* Decode(const char* name) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC info = FindResourceA(module, name, RT_RCDATA);
  HGLOBAL loaded = info ? LoadResource(module, info) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return nullptr;
  std::unique_ptr<IStream, ComRelease> stream(
      SHCreateMemStream(static_cast<const BYTE*>(bytes), SizeofResource(module, info)));
  if (!stream) return nullptr;
  Gdiplus::Bitmap decoded(stream.get());
  if (decoded.GetLastStatus() != Gdiplus::Ok) return nullptr;
  return ToPargb(decoded);
}

}  // namespace

Gdiplus::Bitmap* SkinImage(SkinImageId id) {
  const int index = static_cast<int>(id);
  if (index < 0 || index >= kSkinImageCount) return nullptr;
  std::lock_guard<rt::Lock> hold(gDecodeLock);
  if (!gDecoded[index]) {
    gImages[index] = Decode(kResourceNames[index]);
    gDecoded[index] = true;
  }
  return gImages[index];
}
