#include "wizard/install_timer.h"

#include "install/file_commands.h"
#include "install/suite_files.h"
#include "runtime/commands.h"
#include "runtime/kinds.h"
#include "runtime/program.h"
#include "runtime/properties.h"
#include "runtime/threads.h"
#include "wizard/animations.h"
#include "wizard/closing.h"
#include "wizard/install_request.h"
#include "wizard/units.h"

using rt::Window;
using rt::WriteUnitProperty;

namespace {

constexpr char kProductLink[] = "Quillmere";
// In the Start menu's Programs folder: the apps list of Windows 10 and 11
// is built from that tree only.
constexpr char kStartMenuLink[] = "Quillmere\\Quillmere";
constexpr char kDesktopName[] = "桌面";
constexpr char kProgramsName[] = "开始菜单“程序”";
constexpr int kFailedExitCode = 1;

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
std::string SaveLink(int specialFolder, const char* folderName, const char* link, const std::string& target) {
  const std::string folder = install::GetSpecialFolder(specialFolder);
  if (folder.empty()) return std::string("\n") + link + ".lnk（找不到" + folderName + "文件夹）";
  // The Start-menu link's own folder.
  const size_t own = std::string(link).rfind('\\');
  if (own != std::string::npos) install::CreateFolder(folder + std::string(link, own));
  if (install::CreateShortcut(folder + link, target)) return {};
  return "\n" + folder + link + ".lnk";
}

// couldNot: what the box says could not be done with failed.path.
[[noreturn]] void EndFailedInstall(const char* couldNot, const install::FailedStep& failed) {
  rt::ShowMessageBox(std::string("安装未能完成：") + couldNot + "“" + failed.path + "”。\n原因：" +
                         rt::SystemErrorText(failed.error),
                     0);
  ClosingFade();
  rt::ExitProgram(kFailedExitCode);
}

void StartFinishAnimations() {
  StartAnimationThread(FadeOutInstallingCaptionThread);
  StartAnimationThread(FadeOutProgressBarThread);
  StartAnimationThread(ShowFinishButtonThread);
}

}  // namespace

void OnInstallTimer() {
  if (ClosingBegun()) return;
  WriteUnitProperty(Window::Wizard, Unit::时钟3, Timer::kPeriod, 0);
  const InstallRequest& request = AcceptedInstallRequest();
  // A close in the pumps after a failure ends as the failure does.
  void (*const failing)() = [] { SetCloseExitCode(kFailedExitCode); };
  const install::FailedStep folder = install::CreateFolderChain(request.folder);
  if (!folder.path.empty()) failing();
  // Without its folder no file can be written.
  const install::FailedStep write =
      folder.path.empty() ? install::WritePayload(request.folder, failing) : install::FailedStep{};
  // Shortcuts to a program that isn't there would point to nothing.
  const bool installed = folder.path.empty() && write.path.empty();
  const std::string target = install::MainProgramPath(request.folder);
  std::string unsaved;
  if (installed && request.desktopLink) unsaved += SaveLink(install::kDesktopFolder, kDesktopName, kProductLink, target);
  rt::ProcessPendingEvents();
  if (installed && request.startMenuLink) {
    unsaved += SaveLink(install::kProgramsFolder, kProgramsName, kStartMenuLink, target);
  }
  rt::DelayWhileProcessingEvents(1000);
  CompleteProgress();
  if (!folder.path.empty()) EndFailedInstall("无法创建文件夹", folder);
  if (!write.path.empty()) EndFailedInstall("无法写入文件", write);
  if (!unsaved.empty()) rt::ShowMessageBox("Quillmere 已安装，但以下快捷方式未能创建：" + unsaved, 0);
  StartFinishAnimations();
}
