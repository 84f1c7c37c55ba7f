#include "kit/text.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace kit {
namespace {

constexpr UINT kGbk = 936;

std::unique_ptr<Gdiplus::Font> MakeFont(const rt::FontSpec& spec) {
  const int style = spec.bold ? Gdiplus::FontStyleBold : Gdiplus::FontStyleRegular;
  // A machine without the face still gets legible Chinese text.
  for (const wchar_t* face : {spec.face, L"Microsoft YaHei", L"WenQuanYi Micro Hei", L"SimSun"}) {
    Gdiplus::FontFamily family(face);
    if (family.IsAvailable())
      return std::make_unique<Gdiplus::Font>(&family, Gdiplus::REAL(spec.size), style, Gdiplus::UnitPixel);
  }
  return std::make_unique<Gdiplus::Font>(Gdiplus::FontFamily::GenericSansSerif(), Gdiplus::REAL(spec.size), style,
                                         Gdiplus::UnitPixel);
}

}  // namespace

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
  static std::mutex lock;
  static std::map<std::pair<std::wstring, int>, std::unique_ptr<Gdiplus::Font>> fonts;
  std::lock_guard<std::mutex> hold(lock);
  auto& font = fonts[{spec.face, spec.size * 2 + (spec.bold ? 1 : 0)}];
  if (!font) font = MakeFont(spec);
  return *font;
}

const Gdiplus::StringFormat& PlacementFormat(int placement, bool wrap) {
  static const Gdiplus::StringAlignment kAlign[] = {Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter,
                                                    Gdiplus::StringAlignmentFar};
  static std::unique_ptr<Gdiplus::StringFormat> formats[9][2];
  static std::once_flag made;
  std::call_once(made, [] {
    for (int v = 0; v < 9; ++v) {
      for (int w = 0; w < 2; ++w) {
        auto f = std::make_unique<Gdiplus::StringFormat>(Gdiplus::StringFormat::GenericTypographic());
        // Typographic limits lines and never clips; a unit shorter than a
        // line must still show its text, and its layer clips it anyway.
        f->SetFormatFlags(w ? 0 : Gdiplus::StringFormatFlagsNoWrap);
        f->SetTrimming(Gdiplus::StringTrimmingNone);
        f->SetLineAlignment(kAlign[v / 3]);
        f->SetAlignment(kAlign[v % 3]);
        formats[v][w] = std::move(f);
      }
    }
  });
  const int v = (placement >= 0 && placement < 9) ? placement : 0;
  return *formats[v][wrap ? 1 : 0];
}

void DrawPlacedText(Gdiplus::Graphics& g, const rt::FontSpec& font, const std::string& gbk,
                    const Gdiplus::RectF& box, int placement, bool wrap, Gdiplus::Color colour) {
  if (gbk.empty()) return;
  const std::wstring wide = FromGbk(gbk);
  Gdiplus::SolidBrush brush(colour);
  g.DrawString(wide.c_str(), INT(wide.size()), &FontFor(font), box, &PlacementFormat(placement, wrap), &brush);
}

Gdiplus::Color FromColorref(int32_t c, int alpha) {
  return Gdiplus::Color(BYTE(std::clamp(alpha, 0, 255)), GetRValue(c), GetGValue(c), GetBValue(c));
}

Gdiplus::Color FromArgb(int32_t argb) { return Gdiplus::Color(Gdiplus::ARGB(uint32_t(argb))); }

}  // namespace kit
