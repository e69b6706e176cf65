#pragma once
// A frame window driven through scripted prompts, with databases in a temporary folder.

#include <gtest/gtest.h>

#include <memory>

#include "DatabaseFiles.h"
#include "app/gui/FileCommands.h"
#include "app/gui/TDatabaseListView.h"
#include "support/ScriptedPrompts.h"
#include "views/TDBListView.h"

namespace corvella::test {

class FrameFixture : public ::testing::Test {
 protected:
  FrameFixture() {
    context.prompts = &prompts;
    frame = std::make_unique<TDatabaseListView>(context, &settings, services);
  }

  // Opens a file into the next free slot; the list view, or null when none was made.
  TDBListView* Open(const std::string& path) {
    int slot = frame->FindFreeSlot();
    if (slot < 0 || frame->OpenDatabaseFile(path, slot) != 1) return nullptr;
    return frame->SlotView(slot);
  }

  int OpenCount() const {
    int count = 0;
    for (int slot = 0; slot < TDatabaseListView::kSlotCount; ++slot) {
      if (frame->SlotView(slot)) ++count;
    }
    return count;
  }

  ScriptedPrompts prompts;
  EngineContext context;
  Preferences settings;
  FrameServices services;
  DatabaseFiles files;
  std::unique_ptr<TDatabaseListView> frame;
};

}  // namespace corvella::test
