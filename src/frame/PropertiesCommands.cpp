#include "frame/PropertiesCommands.h"

#include <QAction>

#include "engine/ChangeStep.h"
#include "engine/CorvellaPDB.h"
#include "engine/TranslatableText.h"
#include "exchange/DatabaseSecurity.h"
#include "frame/FrameActions.h"
#include "frame/TDatabaseListView.h"
#include "views/TDBListView.h"
#include "views/TDBProperties.h"

namespace corvella {

PropertiesCommands::PropertiesCommands(TDatabaseListView& frame) : QObject(&frame), frame_(frame) {
  connect(frame.Actions().FileDBProperties, &QAction::triggered, this,
          &PropertiesCommands::FileDBPropertiesExecute);
}

void PropertiesCommands::FileDBPropertiesExecute() {
  TDBListView* view = frame_.ActiveListView();
  if (!view || !view->Database || !view->Database->IsLoaded()) return;
  std::shared_ptr<CorvellaPDB> database = view->Database;
  if (DatabaseSecurity::CheckAccess(*database, AccessAction::DBProperties, true) ==
      DatabaseSecurity::kRefused) {
    return;
  }
  // A field changed in the dialog converts the stored records at once, not what an open
  // editor holds: the editors are stored first and reloaded after.
  frame_.StoreEditorsOf(database.get());
  TDBProperties dialog(frame_.Prompts(), &frame_);
  bool accepted = false;
  {
    // Fields are changed (and their values converted) while the dialog is open: everything
    // it does is one step.
    const ChangeStep step(*database, CORVELLA_TEXT("Core", "Database Properties"),
                          AccessAction::DBProperties);
    dialog.runDialog = [this](QDialog& sub) { return frame_.RunDialog(sub); };
    dialog.LoadProperties(database->Master(), database->GetDatabaseName(), *database);
    accepted = frame_.RunDialog(dialog) == QDialog::Accepted;
    if (accepted) {
      database->Master() = dialog.WorkingCopy;
      database->SetDatabaseName(dialog.DatabaseNameText);
      database->SetBackupFlag(dialog.WorkingCopy.backup != 0);
      database->SetModified(true);
    }
  }
  // Field changes applied in the dialog stay even when it was cancelled: every window
  // then shows the fields as they now are.
  if (!accepted && !dialog.FieldsChanged) return;
  view->RebuildVisibleList();
  frame_.RefreshWindowsOf(database.get());
}

}  // namespace corvella
