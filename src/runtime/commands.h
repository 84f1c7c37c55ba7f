// The runtime's text, dialog and shell commands. Texts are GBK.
#pragma once

#include <string>

namespace rt {

std::string BlankText(int count);
int TextLength(const std::string& text);
// Whether byte opens a double-byte character in the system's ANSI code page
// (its lead-byte table: none on a single-byte code page, and not 0x80 in
// 936). Every walk over the characters of a text asks this.
bool IsLeadByte(char byte);
// 1-based byte position of the last s in t, -1 when none. The trail byte of
// a double-byte character never starts a match.
int FindTextReverse(const std::string& t, const std::string& s);
std::string TextRight(const std::string& t, int count);

// The system folder browser; the chosen folder's path, or "" on cancel or
// for an item with no file-system path.
std::string BrowseForFolder(const std::string& title);

// MessageBoxA with no owner, task-modal unless system-modal is asked for.
int ShowMessageBox(const std::string& text, unsigned flags, const std::string& title = "信息：");

// Opens path with the shell's default verb, no parameters, an empty working
// folder, shown normally, and no box of the shell's own on failure; then
// *error, when given, receives the system error code.
bool OpenWithShell(const std::string& path, unsigned long* error = nullptr);

// Dispatches the window's events for ms milliseconds without sleeping.
void DelayWhileProcessingEvents(int ms);

// The system's text for an error code, without its line break.
std::string SystemErrorText(unsigned long code);

}  // namespace rt
