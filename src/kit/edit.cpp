#include "kit/edit.h"

#include <algorithm>
#include <string>

#include "kit/frame.h"
#include "kit/input.h"
#include "kit/text.h"
#include "runtime/services.h"

namespace kit {
namespace {

constexpr float kPadding = 6;
std::string gUndo;  // the content before the box's last own change

std::wstring Content() {
  return FromGbk(rt::ReadUnitProperty(rt::Window::Wizard, Unit::编辑框EX1, EditboxEx::kContent).Text());
}

void Changed() {
  InvalidateLayer(int(Unit::编辑框EX1));
  rt::MarkForRepaint();
}

// The box's own change of its content, undoable once.
void Replace(const std::wstring& text) {
  gUndo = rt::ReadUnitProperty(rt::Window::Wizard, Unit::编辑框EX1, EditboxEx::kContent).Text();
  rt::WriteUnitProperty(rt::Window::Wizard, Unit::编辑框EX1, EditboxEx::kContent, ToGbk(text));
}

const Gdiplus::StringFormat& Typographic() {
  static Gdiplus::StringFormat* format = [] {
    auto* f = Gdiplus::StringFormat::GenericTypographic()->Clone();
    f->SetFormatFlags(f->GetFormatFlags() | Gdiplus::StringFormatFlagsMeasureTrailingSpaces |
                      Gdiplus::StringFormatFlagsNoWrap);
    f->SetLineAlignment(Gdiplus::StringAlignmentCenter);
    return f;
  }();
  return *format;
}

float PrefixWidth(Gdiplus::Graphics& g, const Gdiplus::Font& font, const std::wstring& text, int n) {
  if (n <= 0) return 0;
  Gdiplus::RectF box;
  g.MeasureString(text.c_str(), n, &font, Gdiplus::PointF(0, 0), &Typographic(), &box);
  return box.Width;
}

const rt::FontSpec& EditFont() {
  std::lock_guard<std::mutex> hold(rt::StoreLock());
  return rt::Record(Unit::编辑框EX1).def->font;
}

int IndexAt(POINT client) {
  int left;
  {
    std::lock_guard<std::mutex> hold(rt::StoreLock());
    const rt::UnitRecord& r = rt::Record(Unit::编辑框EX1);
    left = r.left + rt::Record(r.parent).left;
  }
  const std::wstring text = Content();
  Gdiplus::Bitmap scratch(1, 1, PixelFormat32bppPARGB);
  Gdiplus::Graphics g(&scratch);
  const Gdiplus::Font& font = FontFor(EditFont());
  const float x = float(client.x - left) - kPadding;
  int best = 0;
  float bestDistance = 1e9f;
  for (int i = 0; i <= int(text.size()); ++i) {
    const float d = std::abs(PrefixWidth(g, font, text, i) - x);
    if (d < bestDistance) bestDistance = d, best = i;
  }
  return best;
}

void Copy(const std::wstring& text) {
  InputState& in = Input();
  const int a = std::min(in.caret, in.anchor), b = std::max(in.caret, in.anchor);
  if (a == b || !OpenClipboard(nullptr)) return;
  const std::string gbk = ToGbk(text.substr(a, b - a));
  EmptyClipboard();
  if (HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, gbk.size() + 1)) {
    char* p = static_cast<char*>(GlobalLock(mem));
    std::copy(gbk.begin(), gbk.end(), p);
    p[gbk.size()] = '\0';
    GlobalUnlock(mem);
    if (!SetClipboardData(CF_TEXT, mem)) GlobalFree(mem);
  }
  CloseClipboard();
}

void Paste(std::wstring text) {
  if (!OpenClipboard(nullptr)) return;
  std::string clip;
  if (HANDLE mem = GetClipboardData(CF_TEXT)) {
    if (const char* p = static_cast<const char*>(GlobalLock(mem))) {
      clip = p;
      GlobalUnlock(mem);
    }
  }
  CloseClipboard();
  // One line: a path has no line breaks.
  clip = clip.substr(0, clip.find_first_of("\r\n"));
  InputState& in = Input();
  const int a = std::min(in.caret, in.anchor), b = std::max(in.caret, in.anchor);
  const std::wstring inserted = FromGbk(clip);
  text.replace(a, b - a, inserted);
  Replace(text);
  in.caret = in.anchor = a + int(inserted.size());
}

enum Command { kUndo = 1, kCut, kCopy, kPaste, kSelectAll };

void Run(Command command) {
  InputState& in = Input();
  std::wstring text = Content();
  const int a = std::min(in.caret, in.anchor), b = std::max(in.caret, in.anchor);
  switch (command) {
    case kUndo: {
      const std::string before = gUndo;
      Replace(FromGbk(before));
      in.caret = in.anchor = int(FromGbk(before).size());
      break;
    }
    case kCut:
      if (a == b) break;
      Copy(text);
      text.erase(a, b - a);
      Replace(text);
      in.caret = in.anchor = a;
      break;
    case kCopy: Copy(text); break;
    case kPaste: Paste(text); break;
    case kSelectAll:
      in.anchor = 0;
      in.caret = int(text.size());
      break;
  }
  Changed();
}

}  // namespace

void EditPress(POINT client, bool extend) {
  InputState& in = Input();
  in.caret = IndexAt(client);
  if (!extend) in.anchor = in.caret;
  Changed();
}

void EditDragTo(POINT client) {
  Input().caret = IndexAt(client);
  Changed();
}

bool EditKey(WPARAM key) {
  InputState& in = Input();
  const bool ctrl = GetKeyState(VK_CONTROL) & 0x8000, shift = GetKeyState(VK_SHIFT) & 0x8000;
  const int length = int(Content().size());
  in.caret = std::min(in.caret, length);
  in.anchor = std::min(in.anchor, length);
  switch (key) {
    case VK_LEFT: in.caret = std::max(0, in.caret - 1); break;
    case VK_RIGHT: in.caret = std::min(length, in.caret + 1); break;
    case VK_HOME: in.caret = 0; break;
    case VK_END: in.caret = length; break;
    case 'A': if (ctrl) Run(kSelectAll); return true;
    case 'C': if (ctrl) Run(kCopy); return true;
    case 'X': if (ctrl) Run(kCut); return true;
    case 'V': if (ctrl) Run(kPaste); return true;
    case 'Z': if (ctrl) Run(kUndo); return true;
    case VK_ESCAPE: return false;  // still closes the window
    default: return true;          // typed keys, Backspace, Delete, Enter: refused
  }
  if (!shift) in.anchor = in.caret;
  Changed();
  return true;
}

void EditContextMenu(HWND hwnd, POINT client) {
  HMENU menu = CreatePopupMenu();
  const InputState& in = Input();
  const bool selection = in.caret != in.anchor;
  AppendMenuW(menu, MF_STRING, kUndo, L"撤销(&U)");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING | (selection ? 0 : MF_GRAYED), kCut, L"剪切(&T)");
  AppendMenuW(menu, MF_STRING | (selection ? 0 : MF_GRAYED), kCopy, L"复制(&C)");
  AppendMenuW(menu, MF_STRING | (IsClipboardFormatAvailable(CF_TEXT) ? 0 : MF_GRAYED), kPaste, L"粘贴(&P)");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, kSelectAll, L"全选(&A)");
  POINT screen = client;
  ClientToScreen(hwnd, &screen);
  const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, hwnd, nullptr);
  DestroyMenu(menu);
  if (chosen) Run(Command(chosen));
}

void DrawEdit(const rt::UnitRecord& r, bool focused, Gdiplus::Graphics& g, int w, int h) {
  const std::wstring text = FromGbk(r.props[EditboxEx::kContent].Text());
  const Gdiplus::Font& font = FontFor(r.def->font);
  const InputState& in = Input();
  const int caret = std::min<int>(in.caret, int(text.size()));
  const int anchor = std::min<int>(in.anchor, int(text.size()));
  const Gdiplus::RectF box(kPadding, 0, float(w) - 2 * kPadding, float(h));
  g.SetClip(box);
  if (focused && caret != anchor) {
    const float x0 = PrefixWidth(g, font, text, std::min(caret, anchor));
    const float x1 = PrefixWidth(g, font, text, std::max(caret, anchor));
    Gdiplus::SolidBrush selection(FromArgb(r.props[EditboxEx::kSelectionColour].Int()));
    g.FillRectangle(&selection, kPadding + x0, 3.f, x1 - x0, float(h) - 6);
  }
  Gdiplus::SolidBrush ink(FromColorref(r.props[EditboxEx::kTextColour].Int(), r.def->font.textAlpha));
  g.DrawString(text.c_str(), INT(text.size()), &font, box, &Typographic(), &ink);
  if (focused) {
    const float x = kPadding + PrefixWidth(g, font, text, caret);
    Gdiplus::Pen pen(FromArgb(r.props[EditboxEx::kCaretColour].Int()), 1);
    g.DrawLine(&pen, x, 4.f, x, float(h) - 4);
  }
  g.ResetClip();
}

}  // namespace kit
