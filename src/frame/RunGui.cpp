#include "frame/RunGui.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/AutoInstallAfterSave.h"
#include "app/DesktopRecentFiles.h"
#include "app/ExternalCommand.h"
#include "app/PreferencesFile.h"
#include "app/RecoveryStore.h"
#include "app/ShortcutFile.h"
#include "frame/DesktopApplicationService.h"
#include "frame/FramePlacement.h"
#include "frame/HandheldServices.h"
#include "frame/TDatabaseListView.h"
#include "frame/ThemeIcons.h"
#include "handheld/RegistryFile.h"
#include "views/AccessibleInterfaces.h"
#include "views/ProgramTranslations.h"
#include "views/QtPrompts.h"
#include "views/QtPath.h"
#include "views/TitleRoom.h"

namespace corvella {

namespace {

// The program the synchronisation software should start: the plain program beside this
// one when it is there (it runs conversions without a window), else this one.
std::string ProgramFile() {
  QFileInfo plain(QCoreApplication::applicationDirPath() + "/corvella");
  if (plain.isFile() && plain.isExecutable()) return QtPath::FromQt(plain.absoluteFilePath());
  return QtPath::FromQt(QCoreApplication::applicationFilePath());
}

}  // namespace

int RunGui(int argc, char** argv, const std::string& pdbToOpen, bool newInstance) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Corvella Desktop");
  // Wayland compositors find the menu entry, and with it the icon, by this name.
  QGuiApplication::setDesktopFileName(ThemeIcons::kProgramName);
  QApplication::setWindowIcon(ThemeIcons::Program());
  AccessibleInterfaces::Install();
  ProgramTranslations::Install();

  // One program per desktop session: a start that finds one running hands its file over.
  std::unique_ptr<DesktopApplicationService> desktopService;
  if (!newInstance) {
    auto service = std::make_unique<DesktopApplicationService>();
    switch (service->ClaimName()) {
      case DesktopApplicationService::Claim::Owned:
        desktopService = std::move(service);
        break;
      case DesktopApplicationService::Claim::HeldElsewhere: {
        std::vector<std::string> files;
        std::error_code error;
        if (!pdbToOpen.empty()) {
          files.push_back(std::filesystem::absolute(pdbToOpen, error).string());
        }
        if (DesktopApplicationService::HandOver(files)) return 0;
        break;  // the running program did not answer: this one runs on its own
      }
      case DesktopApplicationService::Claim::NoBus:
        break;
    }
  }
  TitleRoom::Install(application);

  QtPrompts prompts;
  FormatSettings& formats = FormatSettings::Process();
  EngineContext context;
  context.prompts = &prompts;
  context.formats = &formats;

  Preferences preferences;
  PreferencesFile::ResetPreferences(preferences, formats);
  PreferencesFile::ReadPreferences(preferences, ScreenSettings::Apply);

  RegistryFile registry;
  FrameServices services;
  ConnectHandheldServices(services, registry, prompts, ProgramFile());
  services.documentOpener = ExternalCommand::kDesktopOpener;
  services.addRecentFile = [](const std::string& path) { DesktopRecentFiles::Add(path); };
  AutoInstallAfterSave linkedInstaller(preferences.autoInstall, registry, prompts);
  services.linkedInstaller = &linkedInstaller;
  services.recoveryFolder = RecoveryStore::DefaultFolder();
  services.shortcutsFile = ShortcutFile::DefaultPath();
  TDatabaseListView* framePointer = nullptr;
  services.writePreferences = [&] {
    if (framePointer) preferences.window = FramePlacement::Remember(*framePointer);
    PreferencesFile::WritePreferences(preferences);
  };

  TDatabaseListView frame(context, &preferences, services);
  framePointer = &frame;
  prompts.SetParent(&frame);
  frame.RefreshReopenMenu();
  FramePlacement::Apply(frame, preferences.window);
  frame.show();
  frame.UpdateTrayIcon();
  // Work a program left unsaved when it ended is offered first, and the file given on the
  // command line is opened only once that list is answered: when the file is one of those
  // recovered, its window (bound to the file, with the recovered changes) is the one shown.
  // Files handed over meanwhile wait as well.
  std::string path;
  std::error_code pathError;
  if (!pdbToOpen.empty()) path = std::filesystem::absolute(pdbToOpen, pathError).string();
  QTimer::singleShot(0, &frame, [&frame, path, service = desktopService.get()] {
    frame.OpenAtStart(path);
    if (service) service->Attach(frame);
  });
  return application.exec();
}

}  // namespace corvella
