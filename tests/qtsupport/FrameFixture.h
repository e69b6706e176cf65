#pragma once
// A frame window driven through scripted prompts, with databases in a temporary folder.

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <memory>

#include "FrameEnvironment.h"
#include "frame/FileCommands.h"
#include "frame/TDatabaseListView.h"
#include "views/TDBListView.h"

namespace corvella::test {

class FrameFixture : public ::testing::Test, protected FrameEnvironment {
 protected:
  FrameFixture() { MakeFrame(); }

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

  // Shows the frame as the active window, as a window tests that press keys need it.
  void ShowActive() {
    frame->resize(1000, 700);
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
  }

  int OpenCount() const {
    int count = 0;
    for (int slot = 0; slot < TDatabaseListView::kSlotCount; ++slot) {
      if (frame->SlotView(slot)) ++count;
    }
    return count;
  }
};

}  // namespace corvella::test
