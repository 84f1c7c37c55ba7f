// Whether the install can go into a folder at all: a folder that is not a
// full path, on a drive or share that does not exist, or too long for the
// ANSI calls would install nothing, or fail only after the whole animation.
#pragma once

#include <string>

// False for an empty folder, a relative one (neither "X:\..." nor
// "\\server\share..."), one whose drive or share root is missing, and one
// where the folder, or a payload file in it, would pass the ANSI path limits.
bool IsUsableInstallFolder(const std::string& folder);
std::string UnusableFolderMessage(const std::string& folder);
