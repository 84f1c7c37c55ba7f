// The install folder: its defaults and the browse button.
#pragma once

#include <cstdint>
#include <string>

constexpr char kDefaultFolder64[] = "D:\\Program Files (x86)\\Quillmere";
constexpr char kDefaultFolder32[] = "D:\\Program Files\\Quillmere";

// Whether Windows is 64-bit, which picks the default: a 32-bit process
// asks whether it runs under WOW64.
int32_t Is64BitWindows();

// What the edit box holds after the user chose `chosen` in the folder
// browser while it held `current`: the product folder inside the choice,
// the choice itself when it already is one, unchanged on a cancel.
std::string FolderFromChoice(const std::string& chosen, const std::string& current);

void OnBrowseClick();
