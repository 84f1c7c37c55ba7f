// Whether the install can go into a folder at all: a folder on a drive or
// share that does not exist would install nothing and still report success.
#pragma once

#include <string>

// False for an empty folder or one whose drive or share root is missing.
bool IsUsableInstallFolder(const std::string& folder);
std::string UnusableFolderMessage(const std::string& folder);
