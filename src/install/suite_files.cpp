#include "install/suite_files.h"

#include <vector>

#include "install/file_commands.h"
#include "payload/payload.h"
#include "runtime/threads.h"

namespace install {

FailedStep CreateFolderChain(const std::string& folder) {
  const std::vector<std::string> pieces = SplitText(folder, "\\");
  std::string prefix;
  FailedStep failed;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i == 0) {
      prefix = pieces[0];
      continue;
    }
    prefix += "\\" + pieces[i];
    unsigned long error = 0;
    // A folder not made before one that exists did no harm (\\server of a
    // share).
    if (CreateFolder(prefix, &error) || FolderExists(prefix)) {
      failed = {};
    } else if (failed.path.empty()) {
      failed = {prefix, error};
    }
  }
  return failed;
}

FailedStep WritePayload(const std::string& folder, void (*onFailure)()) {
  FailedStep first;
  for (const payload::PayloadEntry& entry : payload::kPayloadTable) {
    const std::string path = folder + entry.name;
    unsigned long error = 0;
    if (!WriteBytesToFile(path, entry.data, entry.size, &error) && first.path.empty()) {
      first = {path, error};
      onFailure();
    }
    rt::ProcessPendingEvents();
  }
  return first;
}

std::string MainProgramPath(const std::string& folder) { return folder + payload::kPayloadTable[0].name; }

}  // namespace install
