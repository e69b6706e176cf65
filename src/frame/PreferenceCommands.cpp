#include "frame/PreferenceCommands.h"

#include <QAction>

#include "app/PreferencesCommand.h"
#include "app/PreferencesFile.h"
#include "frame/FrameActions.h"
#include "frame/TDatabaseListView.h"
#include "views/TDBListView.h"
#include "views/TPreferences.h"

namespace corvella {

namespace {

// What the program keeps in the preferences file besides the preferences: the running
// session's values of these are newer than the file's and must survive the command.
struct SessionState {
  CsvExportDialogSettings exportDialog;
  CsvImportDialogSettings importDialog;
  WindowPlacement window;
  std::array<std::string, Preferences::kHistorySize> history;

  static SessionState Of(const Preferences& preferences) {
    return {preferences.exportDialog, preferences.importDialog, preferences.window,
            preferences.history};
  }
  void RestoreInto(Preferences& preferences) const {
    preferences.exportDialog = exportDialog;
    preferences.importDialog = importDialog;
    preferences.window = window;
    preferences.history = history;
  }
};

}  // namespace

PreferenceCommands::PreferenceCommands(TDatabaseListView& frame) : QObject(&frame), frame_(frame) {
  connect(frame.Actions().FilePreferences, &QAction::triggered, this,
          &PreferenceCommands::FilePreferencesExecute);
}

void PreferenceCommands::FilePreferencesExecute() {
  Preferences& preferences = frame_.Settings();
  FormatSettings& formats = frame_.Context().Formats();
  std::filesystem::path file = frame_.Services().preferencesFile;
  if (file.empty()) file = PreferencesFile::DefaultPath();

  const SessionState session = SessionState::Of(preferences);
  TPreferences& dialog = frame_.PreferencesDialog();
  PreferencesCommand::Run(preferences, formats, file,
                          [&](Preferences& copy, FormatSettings& formatsCopy) {
                            session.RestoreInto(copy);
                            frame_.UpdateTrayIcon();
                            dialog.Load(copy, formatsCopy);
                            if (frame_.RunDialog(dialog) != QDialog::Accepted) return 2;
                            dialog.Store(copy, formatsCopy);
                            return 1;
                          });
  // Reading the file again brought back its reopen history and dialog settings, which
  // the session may have moved on from.
  session.RestoreInto(preferences);
  frame_.ApplyDataFont();
  frame_.ApplyUndoMemoryLimit();
  frame_.UpdateTrayIcon();
  frame_.RefreshReopenMenu();
  frame_.RefreshPlugInMenu();
  // The text forms may have changed: every grid shows its values anew.
  for (int slot = 0; slot < TDatabaseListView::kSlotCount; ++slot) {
    if (TDBListView* view = frame_.SlotView(slot)) view->RefreshView();
  }
}

}  // namespace corvella
