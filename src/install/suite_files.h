// The suite's files in the install folder: the folder chain, the payload
// written out, where the main program lands. Texts are GBK.
#pragma once

#include <string>

namespace install {

// Creates every folder of the path below its first piece (the drive or
// share itself is never created); folders that exist are left as they are.
void CreateFolderChain(const std::string& folder);

struct FailedWrite {
  std::string path;
  unsigned long error = 0;
};

// Writes the eight files in table order into folder, servicing the window
// between them; returns the first that failed, or an empty path. onFailure
// runs at the first failure, before the window is serviced again.
FailedWrite WritePayload(const std::string& folder, void (*onFailure)());

// The main program: the table's first entry in folder.
std::string MainProgramPath(const std::string& folder);

}  // namespace install
