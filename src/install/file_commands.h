// The platform commands the install is made of: cutting a path into pieces,
// creating a folder, writing a file, finding the desktop and Start-menu
// folders and saving a shortcut. Texts are GBK byte strings, handed to the
// ANSI forms of the Windows calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace install {

// Cuts text at every separator. A double-byte character of the ANSI code
// page is passed over whole, so its second byte never cuts. Empty
// pieces are kept, except after a trailing separator: "\a\\b\" gives "", "a",
// "", "b"; "" gives nothing.
std::vector<std::string> SplitText(const std::string& text,
                                   const std::string& separator);

// Creates the last folder of path; false when it exists or its parent is
// missing. On failure *error, when given, receives the system error code.
bool CreateFolder(const std::string& path, unsigned long* error = nullptr);

// Whether path names a folder (not a file) that exists.
bool FolderExists(const std::string& path);

// Creates or replaces the file at path with the size bytes at bytes, in one
// write. An open failure (empty path, missing folder, file in use) leaves an
// existing file as it was; a write that fails after the open removes the
// file, so no cut-short program is left behind. On failure *error, when
// given, receives the system error code for FormatMessage.
bool WriteBytesToFile(const std::string& path, const unsigned char* bytes,
                      uint32_t size, unsigned long* error = nullptr);

// The folder with the given number, ending in a backslash: 3 the user's
// desktop (CSIDL_DESKTOPDIRECTORY), 6 the Programs folder of the user's
// Start menu (CSIDL_PROGRAMS). "" for another number or when the shell has
// no such folder; a missing folder is not created.
constexpr int kDesktopFolder = 3, kProgramsFolder = 6;
std::string GetSpecialFolder(int number);

// Saves a shortcut to target at link, shown normally when started. ".lnk" is
// appended unless the link's own name (behind its last backslash) holds a
// dot; an existing file is replaced. Empty optional texts are not set. Needs
// COM initialised on the calling thread.
bool CreateShortcut(const std::string& link, const std::string& target,
                    const std::string& description = "",
                    const std::string& arguments = "",
                    const std::string& working_folder = "");

}  // namespace install
