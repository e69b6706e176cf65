/*
 * Runs the windowed program from start to exit: it builds the Qt application, loads the
 * preferences, creates the frame with its saved placement, and stays in the event loop until that
 * ends. The frame works with pointers to locals of RunGui, so these are declared before it and
 * destroyed after it.
 */
#include "app/gui/RunGui.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include "app/PreferencesFile.h"
#include "app/gui/TDatabaseListView.h"
#include "views/QtPrompts.h"
#include "views/QtText.h"

namespace corvella {

namespace {

void ApplyPlacement(QMainWindow& frame, const WindowPlacement& placement) {
  // The geometry goes first so that a maximised frame has a normal size to return to.
  frame.setGeometry(placement.left, placement.top, placement.width, placement.height);
  if (placement.maximized) frame.setWindowState(Qt::WindowMaximized);
}

void RememberPlacement(const QMainWindow& frame, WindowPlacement& placement) {
  placement.maximized = frame.isMaximized();
  // Not the current geometry: a frame of 900 by 600 that is maximised is still remembered as 900
  // by 600, plus the flag.
  QRect normal = frame.normalGeometry();
  placement.left = normal.left();
  placement.top = normal.top();
  placement.width = normal.width();
  placement.height = normal.height();
}

}  // namespace

int RunGui(int argc, char** argv, const std::string& pdbToOpen) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Corvella Desktop");

  QtPrompts prompts;
  FormatSettings& formats = FormatSettings::Process();
  EngineContext context;
  context.prompts = &prompts;
  context.formats = &formats;

  Preferences preferences;
  PreferencesFile::ResetPreferences(preferences, formats);
  PreferencesFile::ReadPreferences(preferences, ScreenSettings::Apply);

  FrameServices services;
  TDatabaseListView* framePointer = nullptr;
  services.writePreferences = [&] {
    // The frame takes services in its constructor, before framePointer is set; until then the
    // placement just read is kept.
    if (framePointer) RememberPlacement(*framePointer, preferences.window);
    PreferencesFile::WritePreferences(preferences);
  };

  TDatabaseListView frame(context, &preferences, services);
  framePointer = &frame;
  prompts.SetParent(&frame);
  frame.RefreshReopenMenu();
  ApplyPlacement(frame, preferences.window);
  frame.show();
  if (!pdbToOpen.empty()) {
    // Opened once the frame is on screen, as a file chosen from the menu would be.
    std::string path = QtText::FromQt(QFileInfo(QtText::ToQt(pdbToOpen)).absoluteFilePath());
    // The timer fires once exec() runs; path is copied because its block has ended by then.
    QTimer::singleShot(0, &frame, [&frame, path] {
      int slot = frame.FindFreeSlot();
      if (slot < 0) {
        frame.Prompts().ShowMessage("There are too many databases already open.", "ERROR",
                                    MessageIcon::Warning);
        return;
      }
      frame.OpenDatabaseFile(path, slot);
    });
  }
  return application.exec();
}

}  // namespace corvella
