#include "app/gui/RunGui.h"

#include <QApplication>
#include <QTimer>

#include "app/gui/TDatabaseListView.h"
#include "views/QtPrompts.h"
#include "views/QtText.h"

namespace corvella {

int RunGui(int argc, char** argv, const std::string& pdbToOpen) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Corvella Desktop");

  QtPrompts prompts;
  EngineContext context;
  context.prompts = &prompts;
  FrameSettings settings;
  FrameServices services;

  TDatabaseListView frame(context, &settings, services);
  prompts.SetParent(&frame);
  frame.resize(1000, 700);
  frame.show();
  if (!pdbToOpen.empty()) {
    // Opened once the frame is on screen, as a file chosen from the menu would be.
    QTimer::singleShot(0, &frame, [&frame, pdbToOpen] {
      int slot = frame.FindFreeSlot();
      if (slot >= 0) frame.OpenDatabaseFile(pdbToOpen, slot);
    });
  }
  return application.exec();
}

}  // namespace corvella
