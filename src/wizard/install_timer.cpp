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
#include "wizard/units.h"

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

std::string MainProgramPath() { return install::MainProgramPath(InstallFolder()); }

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
  // A close in the pumps after a failure ends as the failure does.
  void (*const failing)() = [] { SetCloseExitCode(kFailedExitCode); };
  const install::FailedStep folder = install::CreateFolderChain(InstallFolder());
  if (!folder.path.empty()) failing();
  // Without its folder no file can be written.
  const install::FailedStep write =
      folder.path.empty() ? install::WritePayload(InstallFolder(), failing) : install::FailedStep{};
  // Shortcuts to a program that isn't there would point to nothing.
  const bool installed = folder.path.empty() && write.path.empty();
  std::string unsaved;
  if (installed && Ticked(Unit::选择框EX2)) unsaved += SaveLink(install::kDesktopFolder, kDesktopName, kProductLink);
  rt::ProcessPendingEvents();
  if (installed && Ticked(Unit::选择框EX3)) unsaved += SaveLink(install::kStartMenuFolder, kStartMenuName, kStartMenuLink);
  rt::DelayWhileProcessingEvents(1000);
  CompleteProgress();
  if (!folder.path.empty()) EndFailedInstall("无法创建文件夹", folder);
  if (!write.path.empty()) EndFailedInstall("无法写入文件", write);
  if (!unsaved.empty()) rt::ShowMessageBox("Quillmere 已安装，但以下快捷方式未能创建：" + unsaved, 0);
  StartFinishAnimations();
}
