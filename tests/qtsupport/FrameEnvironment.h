#pragma once
// What a frame window under test runs on: scripted prompts and dialogs, the tests' own text
// forms, preferences and services, databases in a temporary folder, and no handheld users.

#include <memory>

#include "DatabaseFiles.h"
#include "DialogScript.h"
#include "app/Preferences.h"
#include "engine/EngineContext.h"
#include "engine/FormatSettings.h"
#include "frame/FrameServices.h"
#include "frame/TDatabaseListView.h"
#include "support/ScopedEnvironment.h"
#include "support/ScriptedPrompts.h"

namespace corvella::test {

struct FrameEnvironment {
  FrameEnvironment() {
    context.prompts = &prompts;
    // The tests' own text forms and preferences file, never the program's.
    context.formats = &formats;
    services.preferencesFile = files.PathOf("CV.INI");
  }
  FrameEnvironment(const FrameEnvironment&) = delete;
  FrameEnvironment& operator=(const FrameEnvironment&) = delete;

  // A new frame with the current services, its dialogs played by the script.
  void MakeFrame() {
    frame = std::make_unique<TDatabaseListView>(context, &settings, services);
    frame->SetDialogRunner([this](QDialog& dialog) { return dialogs.Run(dialog); });
  }

  ScriptedPrompts prompts;
  DialogScript dialogs;
  FormatSettings formats;
  EngineContext context;
  Preferences settings;
  FrameServices services;
  DatabaseFiles files;
  // A J-Pilot home without a .jpilot folder: the file dialog chooses databases, and tests of
  // J-Pilot make the folder there.
  ScopedEnvironment jpilotHome{"JPILOT_HOME", files.PathOf("jpilot-home")};
  std::unique_ptr<TDatabaseListView> frame;
};

}  // namespace corvella::test
