#include "kit/text.h"

#include <map>
#include <memory>
#include <utility>

namespace kit {

constexpr UINT kGbk = 936;

std::wstring FromGbk(const std::string& text) {
  if (text.empty()) return {};
  int n = MultiByteToWideChar(kGbk, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring wide(n, L'\0');
  MultiByteToWideChar(kGbk, 0, text.data(), int(text.size()), wide.data(), n);
  return wide;
}

std::string ToGbk(const std::wstring& text) {
  if (text.empty()) return {};
  int n = WideCharToMultiByte(kGbk, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string narrow(n, '\0');
  WideCharToMultiByte(kGbk, 0, text.data(), int(text.size()), narrow.data(), n, nullptr, nullptr);
  return narrow;
}

Gdiplus::Font& FontFor(const rt::FontSpec& spec) {
  static std::map<std::pair<std::wstring, int>, std::unique_ptr<Gdiplus::Font>> fonts;
  auto& font = fonts[{spec.face, spec.size * 2 + (spec.bold ? 1 : 0)}];
  if (!font) {
    const int style = spec.bold ? Gdiplus::FontStyleBold : Gdiplus::FontStyleRegular;
    // A machine without the face still gets legible Chinese text.
    for (const wchar_t* face : {spec.face, L"Microsoft YaHei", L"WenQuanYi Micro Hei", L"SimSun"}) {
      Gdiplus::FontFamily family(face);
      if (!family.IsAvailable()) continue;
      font = std::make_unique<Gdiplus::Font>(&family, Gdiplus::REAL(spec.size), style, Gdiplus::UnitPixel);
      break;
    }
    if (!font) {
      font = std::make_unique<Gdiplus::Font>(Gdiplus::FontFamily::GenericSansSerif(), Gdiplus::REAL(spec.size),
                                             style, Gdiplus::UnitPixel);
    }
  }
  return *font;
}

Gdiplus::Color FromColorref(int32_t c, int alpha) {
  return Gdiplus::Color(BYTE(alpha), GetRValue(c), GetGValue(c), GetBValue(c));
}

Gdiplus::Color FromArgb(int32_t argb) { return Gdiplus::Color(Gdiplus::ARGB(uint32_t(argb))); }

}  // namespace kit
