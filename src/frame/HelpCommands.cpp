#include "frame/HelpCommands.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>

#include "frame/FrameActions.h"
#include "frame/TDatabaseListView.h"
#include "views/QtText.h"
#include "views/TAboutBox.h"

#ifndef CORVELLA_VERSION
#define CORVELLA_VERSION "0"
#endif

namespace corvella {

HelpCommands::HelpCommands(TDatabaseListView& frame)
    : QObject(&frame), openUrl(&QDesktopServices::openUrl), frame_(frame) {
  connect(frame.Actions().HelpTopics, &QAction::triggered, this, &HelpCommands::HelpTopicsClick);
  connect(frame.Actions().HelpAbout, &QAction::triggered, this, &HelpCommands::HelpAboutExecute);
}

std::string HelpCommands::FindHelpFile() {
  QStringList candidates;
  if (QCoreApplication::instance()) {
    QString folder = QCoreApplication::applicationDirPath();
    // Beside the program; one folder up for the programs of a build's tests/ folder; in
    // share/corvella/ of the installed tree (the program is libexec/corvella/corvella-gui).
    candidates << folder + "/doc/help.html" << folder + "/../doc/help.html"
               << folder + "/../../share/corvella/help.html";
  }
  for (const QString& candidate : candidates) {
    if (QFileInfo(candidate).isFile()) return QtText::FromQt(QFileInfo(candidate).absoluteFilePath());
  }
  return {};
}

void HelpCommands::HelpTopicsClick() {
  std::string file = FindHelpFile();
  if (file.empty() || !openUrl(QUrl::fromLocalFile(QtText::ToQt(file)))) {
    frame_.Prompts().ShowMessage("The help page could not be opened.", "ERROR",
                                 MessageIcon::Warning);
  }
}

void HelpCommands::HelpAboutExecute() {
  TAboutBox box(CORVELLA_VERSION, &frame_);
  frame_.RunDialog(box);
}

}  // namespace corvella
