#include "install/install_steps.h"

#include "install/commands.h"
#include "kit/kinds.h"
#include "payload/payload.h"
#include "runtime/commands.h"
#include "runtime/services.h"
#include "wizard/animations.h"
#include "wizard/closing.h"
#include "wizard/handlers.h"

using rt::ReadUnitProperty;
using rt::Window;
using rt::WriteUnitProperty;

namespace {

constexpr char kProductLink[] = "Quillmere";
constexpr char kStartMenuLink[] = "Quillmere\\Quillmere";
constexpr char kDesktopName[] = "桌面";
constexpr char kStartMenuName[] = "开始菜单";
constexpr int kFailedExitCode = 1;

std::string InstallFolder() {
  return ReadUnitProperty(Window::Wizard, Unit::编辑框EX1, EditboxEx::kContent).Text();
}

bool Ticked(Unit option) { return ReadUnitProperty(Window::Wizard, option, ChoiceboxEx::kTicked).Int() != 0; }

// The main program: entry 1's name in the install folder.
std::string MainProgramPath() { return InstallFolder() + payload::kPayloadTable[0].name; }

struct FailedWrite {
  std::string path;
  unsigned long error = 0;
};

// Writes the eight files in table order, servicing the window between them;
// returns the first that failed, or an empty path.
FailedWrite WritePayload() {
  FailedWrite first;
  for (const payload::PayloadEntry& entry : payload::kPayloadTable) {
    const std::string path = InstallFolder() + entry.name;
    unsigned long error = 0;
    if (!install::WriteBytesToFile(path, entry.data, entry.size, &error) && first.path.empty()) {
      first = {path, error};
      // A close in the pumps from here on ends as the failure does.
      SetCloseExitCode(kFailedExitCode);
    }
    rt::ProcessPendingEvents();
  }
  return first;
}

// The progress climb must not put the bar back below its end.
void CompleteProgress() {
  while (ProgressClimbRunning()) {
    rt::ProcessPendingEvents();
    rt::SleepMs(1);
  }
  WriteUnitProperty(Window::Wizard, Unit::进度条EX1, ProgressbarEx::kPosition, 100);
  rt::ProcessPendingEvents();
}

// Saves the link to the main program in a special folder; "" when saved,
// else the line naming it for the box. A folder the shell cannot find is a
// failure: a bare link name would land in the current folder.
std::string SaveLink(int specialFolder, const char* folderName, const char* link) {
  const std::string folder = install::GetSpecialFolder(specialFolder);
  if (folder.empty()) return std::string("\n") + link + ".lnk（找不到" + folderName + "文件夹）";
  // The Start-menu link's own folder.
  const size_t own = std::string(link).rfind('\\');
  if (own != std::string::npos) install::CreateFolder(folder + std::string(link, own));
  if (install::CreateShortcut(folder + link, MainProgramPath())) return {};
  return "\n" + folder + link + ".lnk";
}

[[noreturn]] void EndFailedInstall(const FailedWrite& failed) {
  rt::ShowMessageBox("安装未能完成：无法写入文件“" + failed.path + "”。\n原因：" + rt::SystemErrorText(failed.error), 0);
  ClosingFade();
  rt::ExitProgram(kFailedExitCode);
}

}  // namespace

void CreateFolderChain() {
  const std::vector<std::string> pieces = install::SplitText(InstallFolder(), "\\");
  std::string prefix;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i == 0) {
      prefix = pieces[0];
      continue;
    }
    prefix += "\\" + pieces[i];
    install::CreateFolder(prefix);
  }
}

void StartFinishAnimations() {
  StartAnimationThread(FadeOutInstallingCaptionThread);
  StartAnimationThread(FadeOutProgressBarThread);
  StartAnimationThread(ShowFinishButtonThread);
}

void OnInstallTimer() {
  if (ClosingBegun()) return;
  WriteUnitProperty(Window::Wizard, Unit::时钟3, Timer::kPeriod, 0);
  CreateFolderChain();
  const FailedWrite failed = WritePayload();
  // Shortcuts to a program that isn't there would point to nothing.
  const bool installed = failed.path.empty();
  std::string unsaved;
  if (installed && Ticked(Unit::选择框EX2)) unsaved += SaveLink(install::kDesktopFolder, kDesktopName, kProductLink);
  rt::ProcessPendingEvents();
  if (installed && Ticked(Unit::选择框EX3)) unsaved += SaveLink(install::kStartMenuFolder, kStartMenuName, kStartMenuLink);
  rt::DelayWhileProcessingEvents(1000);
  CompleteProgress();
  if (!installed) EndFailedInstall(failed);
  if (!unsaved.empty()) rt::ShowMessageBox("Quillmere 已安装，但以下快捷方式未能创建：" + unsaved, 0);
  StartFinishAnimations();
}
