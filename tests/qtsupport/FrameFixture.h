#pragma once
// A frame window driven through scripted prompts, with databases in a temporary folder.

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

#include "DatabaseFiles.h"
#include "DialogScript.h"
#include "frame/FileCommands.h"
#include "frame/TDatabaseListView.h"
#include "support/ScopedEnvironment.h"
#include "support/ScriptedPrompts.h"
#include "views/TDBListView.h"

namespace corvella::test {

class FrameFixture : public ::testing::Test {
 protected:
  FrameFixture() {
    context.prompts = &prompts;
    // The tests' own text forms and preferences file, never the program's.
    context.formats = &formats;
    services.preferencesFile = files.PathOf("CV.INI");
    MakeFrame();
  }

  // A new frame with the current services, its dialogs played by the script.
  void MakeFrame() {
    frame = std::make_unique<TDatabaseListView>(context, &settings, services);
    frame->SetDialogRunner([this](QDialog& dialog) { return dialogs.Run(dialog); });
  }

  // Opens a file into the next free slot; the list view (the one activated when the file
  // was open already), or null when none was made.
  TDBListView* Open(const std::string& path) {
    int slot = frame->FindFreeSlot();
    if (slot < 0 || frame->OpenDatabaseFile(path, slot) != 1) return nullptr;
    return frame->SlotView(slot) ? frame->SlotView(slot) : frame->ActiveListViewOnly();
  }

  // Makes the frame's child window around a list view or an editor the active one, as a
  // click on its title does.
  void Activate(QWidget& widget) {
    for (QMdiSubWindow* window : frame->MdiArea()->subWindowList()) {
      if (window->widget() == &widget) frame->MdiArea()->setActiveSubWindow(window);
    }
  }

  int OpenCount() const {
    int count = 0;
    for (int slot = 0; slot < TDatabaseListView::kSlotCount; ++slot) {
      if (frame->SlotView(slot)) ++count;
    }
    return count;
  }

  ScriptedPrompts prompts;
  DialogScript dialogs;
  FormatSettings formats;
  EngineContext context;
  Preferences settings;
  FrameServices services;
  DatabaseFiles files;
  // A J-Pilot home without a .jpilot folder; tests of J-Pilot make the folder there.
  ScopedEnvironment jpilotHome{"JPILOT_HOME", files.PathOf("jpilot-home")};
  std::unique_ptr<TDatabaseListView> frame;
};

}  // namespace corvella::test
