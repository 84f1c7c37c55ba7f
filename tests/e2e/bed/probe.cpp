// Checks the Wine prefix the tests run in: the ANSI code page must be 936
// (the wizard's texts and paths are GBK), and GDI+ must find the wizard's
// font by its name with the Chinese glyphs behind it (Wine has no 微软雅黑;
// the prefix maps it to WenQuanYi Micro Hei). Prints what it found and exits
// with 1 when the bed is not fit.
#include <windows.h>
#include <gdiplus.h>

#include <cstdio>
#include <string>

namespace {

constexpr UINT kGbkCodePage = 936;

bool Is64BitWindows() {
  BOOL wow64 = FALSE;
  IsWow64Process(GetCurrentProcess(), &wow64);
  return sizeof(void*) == 8 || wow64;
}

bool HasGlyphs(const wchar_t* face, const wchar_t* text) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH, face);
  HGDIOBJ old = SelectObject(dc, font);
  WORD glyphs[16] = {};
  const int count = lstrlenW(text);
  bool all = GetGlyphIndicesW(dc, text, count, glyphs, GGI_MARK_NONEXISTING_GLYPHS) ==
             static_cast<DWORD>(count);
  for (int i = 0; i < count; ++i) all = all && glyphs[i] != 0xFFFF;
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  return all;
}

std::string Utf8(const wchar_t* text) {
  char bytes[256] = {};
  WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr);
  return bytes;
}

}  // namespace

int main() {
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) {
    std::printf("GDI+ does not start\n");
    return 1;
  }

  const UINT acp = GetACP();
  std::printf("ANSI code page: %u\n", acp);
  bool fit = acp == kGbkCodePage;

  std::printf("64-bit Windows as the program sees it: %s\n", Is64BitWindows() ? "yes" : "no");

  const wchar_t* const faces[] = {L"\x5FAE\x8F6F\x96C5\x9ED1", L"Microsoft YaHei"};  // 微软雅黑
  for (const wchar_t* face : faces) {
    Gdiplus::FontFamily family(face);
    const bool known = family.GetLastStatus() == Gdiplus::Ok;
    const bool glyphs = HasGlyphs(face, L"\x5B89\x88C5\x5411\x5BFC");  // 安装向导
    std::printf("font %s: GDI+ %s, %s\n", Utf8(face).c_str(), known ? "finds it" : "does NOT find it",
                glyphs ? "has the Chinese glyphs" : "MISSING the Chinese glyphs");
    fit = fit && known && glyphs;
  }
  std::printf("%s\n", fit ? "wine bed fit" : "wine bed NOT fit");
  Gdiplus::GdiplusShutdown(token);
  return fit ? 0 : 1;
}
