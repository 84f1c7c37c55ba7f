#include "install/file_commands.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include "runtime/commands.h"

namespace install {
namespace {

// The index just behind the last backslash that is a character of its own,
// not the second byte of a double-byte character; 0 when there is none.
std::string::size_type OwnNameStart(const std::string& path) {
  std::string::size_type start = 0;
  for (std::string::size_type i = 0; i < path.size(); ++i) {
    if (rt::IsLeadByte(path[i])) {
      ++i;
    } else if (path[i] == '\\') {
      start = i + 1;
    }
  }
  return start;
}

std::wstring AnsiToWide(const std::string& text) {
  int length = MultiByteToWideChar(CP_ACP, 0, text.data(),
                                   static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(length, L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                      wide.data(), length);
  return wide;
}

// Owns one reference to a COM interface.
template <class Interface>
class ComRef {
 public:
  ComRef() = default;
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  ~ComRef() {
    if (pointer_) pointer_->Release();
  }
  void** Out() { return reinterpret_cast<void**>(&pointer_); }
  Interface* operator->() const { return pointer_; }

 private:
  Interface* pointer_ = nullptr;
};

}  // namespace

std::vector<std::string> SplitText(const std::string& text,
                                   const std::string& separator) {
  std::vector<std::string> pieces;
  std::string::size_type piece_start = 0;
  std::string::size_type i = 0;
  while (i < text.size()) {
    if (!separator.empty() &&
        text.compare(i, separator.size(), separator) == 0) {
      pieces.push_back(text.substr(piece_start, i - piece_start));
      i += separator.size();
      piece_start = i;
    } else if (rt::IsLeadByte(text[i])) {
      if (i + 1 == text.size()) break;
      i += 2;
    } else {
      ++i;
    }
  }
  if (piece_start < text.size()) pieces.push_back(text.substr(piece_start));
  return pieces;
}

bool CreateFolder(const std::string& path, unsigned long* error) {
  const bool created = CreateDirectoryA(path.c_str(), nullptr) != FALSE;
  if (error) *error = created ? ERROR_SUCCESS : GetLastError();
  return created;
}

bool FolderExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool WriteBytesToFile(const std::string& path, const unsigned char* bytes,
                      uint32_t size, unsigned long* error) {
  DWORD failure = ERROR_SUCCESS;
  if (path.empty()) {
    failure = ERROR_PATH_NOT_FOUND;
  } else {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      failure = GetLastError();
    } else {
      DWORD written = 0;
      if (size > 0 && !WriteFile(file, bytes, size, &written, nullptr)) {
        failure = GetLastError();
      } else if (written != size) {
        failure = ERROR_DISK_FULL;  // a short write is what a full disk gives
      }
      // A late write error (a network share) shows only here.
      if (!CloseHandle(file) && failure == ERROR_SUCCESS) failure = GetLastError();
      // The file was opened, so it was cut to nothing already: an
      // incomplete program is worse than none.
      if (failure != ERROR_SUCCESS) DeleteFileA(path.c_str());
    }
  }
  if (error) *error = failure;
  return failure == ERROR_SUCCESS;
}

std::string GetSpecialFolder(int number) {
  // The command's own numbers, not CSIDL values.
  int csidl;
  switch (number) {
    case kDesktopFolder: csidl = CSIDL_DESKTOPDIRECTORY; break;
    case kProgramsFolder: csidl = CSIDL_PROGRAMS; break;
    default: return "";
  }
  char buffer[MAX_PATH] = {};
  if (!SHGetSpecialFolderPathA(nullptr, buffer, csidl, FALSE)) return "";
  std::string path = buffer;
  if (OwnNameStart(path) != path.size()) path += '\\';
  return path;
}

bool CreateShortcut(const std::string& link, const std::string& target,
                    const std::string& description,
                    const std::string& arguments,
                    const std::string& working_folder) {
  ComRef<IShellLinkA> shell_link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IShellLinkA, shell_link.Out()))) {
    return false;
  }
  ComRef<IPersistFile> persist_file;
  if (FAILED(shell_link->QueryInterface(IID_IPersistFile,
                                        persist_file.Out()))) {
    return false;
  }
  shell_link->SetPath(target.c_str());
  shell_link->SetShowCmd(SW_SHOW);
  if (!description.empty()) shell_link->SetDescription(description.c_str());
  if (!arguments.empty()) shell_link->SetArguments(arguments.c_str());
  if (!working_folder.empty()) {
    shell_link->SetWorkingDirectory(working_folder.c_str());
  }

  std::string file_name = link;
  if (link.find('.', OwnNameStart(link)) == std::string::npos) {
    file_name += ".lnk";
  }
  return SUCCEEDED(persist_file->Save(AnsiToWide(file_name).c_str(), TRUE));
}

}  // namespace install
