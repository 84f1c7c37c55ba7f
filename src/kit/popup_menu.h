// A skinned popup menu of the kit's own: a layered window drawn with the
// menu skin images, run modally like a system menu while the caller's
// thread keeps dispatching its messages (ticks and repaints go on).
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <vector>

#include "runtime/window_def.h"

namespace kit {

struct MenuItem {
  const wchar_t* text;      // nullptr: a separator
  const wchar_t* shortcut;  // shown dimmed at the right, or nullptr
  int command;
  bool enabled;
};

// Shows the menu with its top left at the screen point (moved to stay on
// the monitor) and returns the command chosen, or 0 when it was dismissed.
int RunPopupMenu(HWND owner, POINT screen, const std::vector<MenuItem>& items, const rt::FontSpec& font);

// The menu's picture, shadow included, and where its items lie in it.
SIZE PopupMenuSize(const std::vector<MenuItem>& items);
int PopupMenuItemAt(const std::vector<MenuItem>& items, POINT p);  // -1: none
void DrawPopupMenu(Gdiplus::Graphics& g, const std::vector<MenuItem>& items, int hot, const rt::FontSpec& font);

}  // namespace kit
