#include "kit/text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

#include "kit/dib.h"
#include "runtime/lock.h"

namespace kit {
namespace {

constexpr UINT kGbk = 936;
// Room around the advance widths for ink that reaches past them (a bold
// glyph's right edge).
constexpr int kInk = 2;

// Fonts and one memory DC to measure and draw with, made once and kept:
// drawing runs on the window's thread, the lock only guards odd callers.
rt::Lock gTextLock;

HDC TextDc() {
  static HDC dc = [] {
    HDC d = CreateCompatibleDC(nullptr);
    SetBkMode(d, TRANSPARENT);
    SetTextColor(d, RGB(255, 255, 255));
    return d;
  }();
  return dc;
}

HFONT GdiFont(const rt::FontSpec& spec) {
  static std::map<std::pair<std::wstring, int>, HFONT> fonts;
  HFONT& font = fonts[{spec.face, spec.size * 2 + (spec.bold ? 1 : 0)}];
  if (!font) {
    // Grey anti-aliasing: the glyphs land on transparent layers, where
    // ClearType's coloured fringes would show.
    font = CreateFontW(-spec.size, 0, 0, 0, spec.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, spec.face);
  }
  return font;
}

std::wstring Decode(UINT codePage, const std::string& text) {
  if (text.empty()) return {};
  int n = MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring wide(n, L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), wide.data(), n);
  return wide;
}

std::string Encode(UINT codePage, const std::wstring& text) {
  if (text.empty()) return {};
  int n = WideCharToMultiByte(codePage, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string narrow(n, '\0');
  WideCharToMultiByte(codePage, 0, text.data(), int(text.size()), narrow.data(), n, nullptr, nullptr);
  return narrow;
}

}  // namespace

std::wstring FromGbk(const std::string& text) { return Decode(kGbk, text); }
std::string ToGbk(const std::wstring& text) { return Encode(kGbk, text); }
std::wstring FromAnsi(const std::string& text) { return Decode(CP_ACP, text); }
std::string ToAnsi(const std::wstring& text) { return Encode(CP_ACP, text); }

void DrawPlacedText(Gdiplus::Graphics& g, const rt::FontSpec& font, const std::wstring& text,
                    const Gdiplus::RectF& box, int placement, bool wrap, Gdiplus::Color colour) {
  if (text.empty() || colour.GetA() == 0) return;
  if (placement < 0 || placement > 8) placement = 0;
  const int boxW = int(std::lround(box.Width)), boxH = int(std::lround(box.Height));
  if (boxW <= 0 || boxH <= 0) return;
  static constexpr UINT kColumn[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
  const UINT flags = DT_NOPREFIX | DT_NOCLIP | (wrap ? DT_WORDBREAK : DT_SINGLELINE);

  std::lock_guard<rt::Lock> hold(gTextLock);
  HDC dc = TextDc();
  const HGDIOBJ oldFont = SelectObject(dc, GdiFont(font));
  // Wrapped lines are placed within the box's width; a single line is
  // drawn on a canvas of its own width, placed by its column.
  RECT calc{0, 0, boxW, 0};
  DrawTextW(dc, text.c_str(), int(text.size()), &calc, flags | DT_CALCRECT);
  const int textW = wrap ? boxW : int(calc.right), textH = int(calc.bottom);
  int x = 0;
  if (!wrap && placement % 3 == 1) x = (boxW - textW) / 2;
  if (!wrap && placement % 3 == 2) x = boxW - textW;
  const int y = placement / 3 == 0 ? 0 : placement / 3 == 1 ? (boxH - textH) / 2 : boxH - textH;
  const int canvasW = textW + 2 * kInk, canvasH = textH + 2 * kInk;
  if (textW > 0 && textH > 0) {
    Dib canvas;
    if (canvas.Create(canvasW, canvasH, dc)) {
      RECT rc{kInk, kInk, kInk + textW, kInk + textH};
      DrawTextW(dc, text.c_str(), int(text.size()), &rc, flags | (wrap ? kColumn[placement % 3] : DT_LEFT));
      GdiFlush();
      // White on black gives the coverage; it becomes the colour's alpha.
      const uint32_t a = colour.GetA(), r = colour.GetR(), gr = colour.GetG(), b = colour.GetB();
      uint32_t* p = canvas.bits();
      for (int i = 0; i < canvasW * canvasH; ++i) {
        const uint32_t coverage = std::max({p[i] & 0xFF, (p[i] >> 8) & 0xFF, (p[i] >> 16) & 0xFF});
        const uint32_t alpha = coverage * a / 255;
        p[i] = alpha << 24 | (r * alpha / 255) << 16 | (gr * alpha / 255) << 8 | (b * alpha / 255);
      }
      Gdiplus::Bitmap glyphs(canvasW, canvasH, canvasW * 4, PixelFormat32bppPARGB,
                             reinterpret_cast<BYTE*>(canvas.bits()));
      const Gdiplus::GraphicsState state = g.Save();
      g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
      const int left = int(std::lround(box.X)) + x - kInk, top = int(std::lround(box.Y)) + y - kInk;
      g.DrawImage(&glyphs, Gdiplus::Rect(left, top, canvasW, canvasH), 0, 0, canvasW, canvasH, Gdiplus::UnitPixel);
      g.Restore(state);
    }
  }
  SelectObject(dc, oldFont);
}

void DrawPlacedText(Gdiplus::Graphics& g, const rt::FontSpec& font, const std::string& gbk,
                    const Gdiplus::RectF& box, int placement, bool wrap, Gdiplus::Color colour) {
  DrawPlacedText(g, font, FromGbk(gbk), box, placement, wrap, colour);
}

std::vector<int> PrefixWidths(const rt::FontSpec& font, const std::wstring& text) {
  std::vector<int> widths(text.size() + 1, 0);
  if (text.empty()) return widths;
  std::lock_guard<rt::Lock> hold(gTextLock);
  HDC dc = TextDc();
  const HGDIOBJ oldFont = SelectObject(dc, GdiFont(font));
  SIZE total;
  GetTextExtentExPointW(dc, text.c_str(), int(text.size()), 0, nullptr, widths.data() + 1, &total);
  SelectObject(dc, oldFont);
  return widths;
}

int LineHeight(const rt::FontSpec& font) {
  std::lock_guard<rt::Lock> hold(gTextLock);
  HDC dc = TextDc();
  const HGDIOBJ oldFont = SelectObject(dc, GdiFont(font));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, oldFont);
  return int(metrics.tmHeight);
}

Gdiplus::Color FromColorref(int32_t c, int alpha) {
  return Gdiplus::Color(BYTE(std::clamp(alpha, 0, 255)), GetRValue(c), GetGValue(c), GetBValue(c));
}

Gdiplus::Color FromArgb(int32_t argb) { return Gdiplus::Color(Gdiplus::ARGB(uint32_t(argb))); }

}  // namespace kit
