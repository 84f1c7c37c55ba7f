// The suite's files in the install folder: the folder chain, the payload
// written out, where the main program lands. Texts are GBK.
#pragma once

#include <string>

namespace install {

// A step of the install that failed: the folder or file, and the system
// error code for FormatMessage. An empty path: nothing failed.
struct FailedStep {
  std::string path;
  unsigned long error = 0;
};

// Creates every folder of the path below its first piece (the drive or
// share itself is never created); folders that exist are left as they are.
// When the last folder is missing after all, returns the folder that left it
// so: the first one not made after the last that exists.
FailedStep CreateFolderChain(const std::string& folder);

// Writes the eight files in table order into folder, servicing the window
// between them; returns the first that failed, or an empty path. onFailure
// runs at the first failure, before the window is serviced again.
FailedStep WritePayload(const std::string& folder, void (*onFailure)());

// The main program: the table's first entry in folder.
std::string MainProgramPath(const std::string& folder);

}  // namespace install
