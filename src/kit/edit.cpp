#include "kit/edit.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kit/edit_layout.h"
#include "kit/input.h"
#include "kit/popup_menu.h"
#include "kit/skinned_window.h"
#include "kit/text.h"
#include "runtime/properties.h"
#include "runtime/store.h"

namespace kit {
namespace {

enum Command { kUndo = 1, kCut, kCopy, kPaste, kSelectAll };

std::string ReadContent(Unit box) {
  return rt::ReadUnitProperty(rt::Window::Wizard, box, EditboxEx::kContent).Text();
}

// A content the program wrote replaces the text: caret to the start, and
// nothing to undo.
EditMemory& Sync(Unit box, InputState& in) {
  EditMemory& m = State().edits[box];
  const std::string content = ReadContent(box);
  if (content != m.known) {
    m = EditMemory{content, {}, false};
    in.caret = in.anchor = in.scroll = 0;
  }
  const int length = int(FromGbk(content).size());
  in.caret = std::clamp(in.caret, 0, length);
  in.anchor = std::clamp(in.anchor, 0, length);
  return m;
}

void SetContent(Unit box, EditMemory& m, const std::string& gbk) {
  m.undo = m.known;
  m.canUndo = true;
  m.known = gbk;
  rt::WriteUnitProperty(rt::Window::Wizard, box, EditboxEx::kContent, gbk);
}

// Scrolls the caret into view, in the content as it is now: a command may
// have changed it since the scene was taken.
void Reveal(Unit box, InputState& in) {
  rt::UnitRecord r;
  {
    std::lock_guard<rt::Lock> hold(rt::StoreLock());
    r = rt::Record(box);
  }
  in.scroll = ScrollToShow(PrefixWidths(r.def->font, ShownText(r)), in.caret, in.scroll, r.width - 2 * kEditPadding);
}

// Unicode, so that no keyboard layout's code page comes between. False
// when the text did not get there: another program may hold the clipboard.
bool CopyToClipboard(HWND owner, const std::wstring& text) {
  if (!OpenClipboard(owner)) return false;
  bool copied = false;
  if (EmptyClipboard()) {
    if (HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
      wchar_t* p = static_cast<wchar_t*>(GlobalLock(mem));
      std::copy(text.begin(), text.end(), p);
      p[text.size()] = L'\0';
      GlobalUnlock(mem);
      copied = SetClipboardData(CF_UNICODETEXT, mem) != nullptr;
      if (!copied) GlobalFree(mem);
    }
  }
  CloseClipboard();
  return copied;
}

// The clipboard's text up to its first line break: a box of one line. It
// passes through the ANSI code page, the one the install's calls read the
// folder in: a character they cannot take shows as "?" in the box already.
std::wstring ClipboardLine(HWND owner) {
  std::wstring clip;
  if (!OpenClipboard(owner)) return {};
  if (HANDLE mem = GetClipboardData(CF_UNICODETEXT)) {
    if (const wchar_t* p = static_cast<const wchar_t*>(GlobalLock(mem))) {
      clip = ClipboardBlockText(p, GlobalSize(mem));
      GlobalUnlock(mem);
    }
  }
  CloseClipboard();
  return FromAnsi(ToAnsi(clip.substr(0, clip.find_first_of(L"\r\n"))));
}

void Run(HWND owner, const Scene& scene, Unit box, Command command) {
  InputState& in = Input();
  EditMemory& m = Sync(box, in);
  const bool password = scene[box].props[EditboxEx::kPassword].Int() != 0;
  std::wstring text = FromGbk(m.known);
  const int a = std::min(in.caret, in.anchor), b = std::max(in.caret, in.anchor);
  switch (command) {
    case kUndo: {
      if (!m.canUndo) break;
      const std::string before = m.undo;
      SetContent(box, m, before);
      in.caret = in.anchor = int(FromGbk(before).size());
      break;
    }
    case kCut:
      // Removed only once it is safe on the clipboard.
      if (a == b || password || !CopyToClipboard(owner, text.substr(a, b - a))) break;
      text.erase(a, b - a);
      SetContent(box, m, ToGbk(text));
      in.caret = in.anchor = a;
      break;
    case kCopy:
      if (a != b && !password) CopyToClipboard(owner, text.substr(a, b - a));
      break;
    case kPaste: {
      const std::wstring line = ClipboardLine(owner);
      if (line.empty() && a == b) break;
      text.replace(a, b - a, line);
      SetContent(box, m, ToGbk(text));
      in.caret = in.anchor = a + int(line.size());
      break;
    }
    case kSelectAll:
      in.anchor = 0;
      in.caret = int(text.size());
      break;
  }
  Reveal(box, in);
}

int IndexAtPoint(const Scene& scene, Unit box, POINT p) {
  Placed placed;
  if (!FindPlaced(scene, box, &placed)) return 0;
  const rt::UnitRecord& r = scene[box];
  return IndexAt(PrefixWidths(r.def->font, ShownText(r)), p.x - placed.rect.left - kEditPadding + Input().scroll);
}

}  // namespace

void EditPress(const Scene& scene, Unit box, POINT p, bool extend) {
  InputState& in = Input();
  Sync(box, in);
  in.caret = IndexAtPoint(scene, box, p);
  if (!extend) in.anchor = in.caret;
  Reveal(box, in);
}

void EditDragTo(const Scene& scene, Unit box, POINT p) {
  InputState& in = Input();
  Sync(box, in);
  in.caret = IndexAtPoint(scene, box, p);
  Reveal(box, in);
}

bool EditKey(HWND owner, const Scene& scene, Unit box, WPARAM key, bool ctrl, bool shift) {
  InputState& in = Input();
  const EditMemory& m = Sync(box, in);
  const int length = int(FromGbk(m.known).size());
  const int a = std::min(in.caret, in.anchor), b = std::max(in.caret, in.anchor);
  if (ctrl) {
    static constexpr struct { WPARAM key; Command command; } kShortcuts[] = {
        {'Z', kUndo}, {'X', kCut}, {'C', kCopy}, {'V', kPaste}, {'A', kSelectAll}};
    for (const auto& s : kShortcuts) {
      if (s.key == key) Run(owner, scene, box, s.command);
    }
  }
  switch (key) {
    // Without Shift a selection collapses to the side the arrow points to.
    case VK_LEFT: in.caret = (!shift && a != b) ? a : std::max(0, in.caret - 1); break;
    case VK_RIGHT: in.caret = (!shift && a != b) ? b : std::min(length, in.caret + 1); break;
    case VK_HOME: in.caret = 0; break;
    case VK_END: in.caret = length; break;
    default: return true;  // typed keys, Backspace, Delete, Enter: refused
  }
  if (!shift) in.anchor = in.caret;
  Reveal(box, in);
  return true;
}

void EditMenu(HWND owner, const Scene& scene, Unit box, POINT screen) {
  InputState& in = Input();
  const EditMemory& m = Sync(box, in);
  const bool selection = in.caret != in.anchor;
  const bool password = scene[box].props[EditboxEx::kPassword].Int() != 0;
  const std::vector<MenuItem> items = {
      {L"撤销", L"Ctrl+Z", kUndo, m.canUndo},
      {nullptr, nullptr, 0, false},
      {L"剪切", L"Ctrl+X", kCut, selection && !password},
      {L"复制", L"Ctrl+C", kCopy, selection && !password},
      {L"粘贴", L"Ctrl+V", kPaste, IsClipboardFormatAvailable(CF_UNICODETEXT) != 0},
      {nullptr, nullptr, 0, false},
      {L"全选", L"Ctrl+A", kSelectAll, !m.known.empty()},
  };
  const int chosen = RunPopupMenu(owner, screen, items, scene[box].def->font);
  if (chosen) Run(owner, scene, box, Command(chosen));
}

std::wstring ClipboardBlockText(const wchar_t* block, size_t size) {
  const size_t length = size / sizeof(wchar_t);
  return std::wstring(block, std::find(block, block + length, L'\0'));
}

POINT EditCaretPoint(const Scene& scene, Unit box) {
  Placed placed;
  if (!FindPlaced(scene, box, &placed)) return POINT{0, 0};
  const rt::UnitRecord& r = scene[box];
  const std::vector<int> widths = PrefixWidths(r.def->font, ShownText(r));
  const int x = widths[std::clamp(Input().caret, 0, int(widths.size()) - 1)] + kEditPadding - Input().scroll;
  return POINT{placed.rect.left + x, placed.rect.bottom};
}

}  // namespace kit
