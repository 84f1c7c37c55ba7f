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

[[noreturn]] void EndFailedInstall(const install::FailedWrite& failed) {
  rt::ShowMessageBox("安装未能完成：无法写入文件“" + failed.path + "”。\n原因：" + rt::SystemErrorText(failed.error), 0);
  ClosingFade();
  rt::ExitProgram(kFailedExitCode);
}

void StartFinishAnimations() {
  rt::StartThread(FadeOutInstallingCaptionThread);
  rt::StartThread(FadeOutProgressBarThread);
  rt::StartThread(ShowFinishButtonThread);
}

}  // namespace

void OnInstallTimer() {
  WriteUnitProperty(Window::Wizard, Unit::时钟3, Timer::kPeriod, 0);
  install::CreateFolderChain(InstallFolder());
  const install::FailedWrite failed = install::WritePayload(InstallFolder());
  // Shortcuts to a program that isn't there would point to nothing.
  const bool installed = failed.path.empty();
  std::string unsaved;
  if (installed && Ticked(Unit::选择框EX2)) {
    const std::string link = install::GetSpecialFolder(install::kDesktopFolder) + kProductLink;
    if (!install::CreateShortcut(link, MainProgramPath())) unsaved += "\n" + link + ".lnk";
  }
  rt::ProcessPendingEvents();
  if (installed && Ticked(Unit::选择框EX3)) {
    const std::string startMenu = install::GetSpecialFolder(install::kStartMenuFolder);
    install::CreateFolder(startMenu + kProductLink);
    const std::string link = startMenu + kStartMenuLink;
    if (!install::CreateShortcut(link, MainProgramPath())) unsaved += "\n" + link + ".lnk";
  }
  rt::DelayWhileProcessingEvents(1000);
  CompleteProgress();
  if (!installed) EndFailedInstall(failed);
  if (!unsaved.empty()) rt::ShowMessageBox("Quillmere 已安装，但以下快捷方式未能创建：" + unsaved, 0);
  StartFinishAnimations();
}
