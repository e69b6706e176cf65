/*
 * Connects the filter bar and replace actions to the list view they work on, which is looked up
 * anew at each trigger.
 */
#include "frame/SearchCommands.h"

#include <QAction>

#include "engine/CorvellaPDB.h"
#include "frame/FrameActions.h"
#include "frame/TDatabaseListView.h"
#include "views/TDBListView.h"
#include "views/TEditRecord.h"

namespace corvella {

SearchCommands::SearchCommands(TDatabaseListView& frame) : QObject(&frame), frame_(frame) {
  FrameActions& a = frame.Actions();
  connect(a.ViewFilterBar, &QAction::triggered, this, &SearchCommands::ViewFilterBarExecute);
  connect(a.EditReplace, &QAction::triggered, this, &SearchCommands::EditReplaceExecute);
}

TDBListView* SearchCommands::TargetView() {
  // ActiveListView would not do here: it commits and closes an editor in front, while these
  // commands leave it open.
  TDBListView* view = frame_.ActiveListViewOnly();
  if (!view) {
    if (TEditRecord* editor = frame_.ActiveEditor()) view = editor->Owner();
  }
  // A missing or unloaded database counts as no target, so both commands then do nothing.
  if (!view || !view->Database || !view->Database->IsLoaded()) return nullptr;
  return view;
}

void SearchCommands::ViewFilterBarExecute() {
  TDBListView* view = TargetView();
  if (!view) return;
  view->ActivateWindow();
  view->ShowFilterBar();
}

void SearchCommands::EditReplaceExecute() {
  if (TDBListView* view = TargetView()) view->ShowFindReplace();
}

}  // namespace corvella
