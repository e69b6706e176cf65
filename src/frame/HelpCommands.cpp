#include "frame/HelpCommands.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <memory>

#include "app/ChildProcess.h"
#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"
#include "frame/FrameActions.h"
#include "frame/TDatabaseListView.h"
#include "frame/ThemeIcons.h"
#include "views/QtPath.h"
#include "views/TAboutBox.h"

#ifndef CORVELLA_VERSION
#define CORVELLA_VERSION "0"
#endif

namespace corvella {

HelpCommands::HelpCommands(TDatabaseListView& frame) : QObject(&frame), frame_(frame) {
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
    if (QFileInfo(candidate).isFile())
      return QtPath::FromQt(QFileInfo(candidate).absoluteFilePath());
  }
  return {};
}

void HelpCommands::HelpTopicsClick() {
  const std::string file = FindHelpFile();
  if (file.empty()) {
    frame_.Prompts().ShowMessage(CORVELLA_TEXT("Core", "The help page could not be found."),
                                 CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
    return;
  }
  const std::string& opener = frame_.Services().documentOpener;
  std::optional<ChildProcess> started;
  if (!opener.empty()) started = ChildProcess::Start(opener, {file});
  if (!started) {
    HelpNotShown(file);
    return;
  }
  // The desktop's opener reports a missing browser only by its exit status, so it is
  // watched without blocking the window; it is collected whenever it ends.
  auto child = std::make_shared<ChildProcess>(std::move(*started));
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  auto* watch = new QTimer(this);
  watch->setInterval(100);
  connect(watch, &QTimer::timeout, this, [this, watch, child, clock, file] {
    if (!child->Finished()) return;
    watch->deleteLater();
    if (child->ExitStatus() != 0 && clock->elapsed() < kOpenerVerdictMs) HelpNotShown(file);
  });
  watch->start();
}

void HelpCommands::HelpNotShown(const std::string& file) {
  frame_.Prompts().ShowMessage(
      TextPattern::Fill(CORVELLA_TEXT("Core", "The help page could not be opened: no web browser "
                                              "was found to show it.\nThe help is the file %1"),
                        {TextPattern::Path(file)}),
      CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
}

void HelpCommands::HelpAboutExecute() {
  TAboutBox box(CORVELLA_VERSION, ThemeIcons::Program(), &frame_);
  frame_.RunDialog(box);
}

}  // namespace corvella
