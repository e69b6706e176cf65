/*
 * Carries four frame actions over to whichever list view is active when they fire. No view is kept
 * between calls: each command asks the frame again and does nothing when there is none. The find
 * commands go through the view's buttons, while the record commands call the view directly.
 */
#include "frame/ListViewCommands.h"

#include <QAction>
#include <QPushButton>

#include "frame/FrameActions.h"
#include "frame/TDatabaseListView.h"
#include "views/TDBListView.h"

namespace corvella {

ListViewCommands::ListViewCommands(TDatabaseListView& frame) : QObject(&frame), frame_(frame) {
  FrameActions& a = frame.Actions();
  connect(a.EditFind, &QAction::triggered, this, &ListViewCommands::EditFindExecute);
  connect(a.EditFindAgain, &QAction::triggered, this, &ListViewCommands::EditFindAgainExecute);
  connect(a.RecordEdit, &QAction::triggered, this, &ListViewCommands::RecordEditExecute);
  connect(a.RecordDelete, &QAction::triggered, this, &ListViewCommands::RecordDeleteExecute);
}

void ListViewCommands::PressButton(const char* name) {
  TDBListView* view = frame_.ActiveListView();
  if (!view) return;
  QPushButton* button = view->Button(name);
  // click() sends the button's own signals, so the menu item and the button follow one path.
  if (button && button->isEnabled()) button->click();
}

void ListViewCommands::EditFindExecute() {
  PressButton("FindButton");
}

void ListViewCommands::EditFindAgainExecute() {
  PressButton("FindAgainButton");
}

void ListViewCommands::RecordEditExecute() {
  if (TDBListView* view = frame_.ActiveListView()) view->EditCurrentRecord();
}

void ListViewCommands::RecordDeleteExecute() {
  if (TDBListView* view = frame_.ActiveListView()) view->DeleteCurrentRecord();
}

}  // namespace corvella
