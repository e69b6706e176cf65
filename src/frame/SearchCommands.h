#pragma once
// View > Filter Bar and Edit > Find and Replace: both act on the active list view, or on the
// list view of the active record editor (which stays open; Find and Replace stores what it
// holds before it replaces anything).

#include <QObject>

namespace corvella {

class TDatabaseListView;
class TDBListView;

class SearchCommands : public QObject {
  Q_OBJECT
 public:
  explicit SearchCommands(TDatabaseListView& frame);

  void ViewFilterBarExecute();
  void EditReplaceExecute();

 private:
  // The list view the commands act on, made the active window; null when none.
  TDBListView* TargetView();

  TDatabaseListView& frame_;
};

}  // namespace corvella
