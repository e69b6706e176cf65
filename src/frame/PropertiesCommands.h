#pragma once
// The "DB P&roperties" command: the database properties dialog on the active database,
// guarded by its properties access level.  New runs it at once for the new database.

#include <QObject>

namespace corvella {

class TDatabaseListView;

class PropertiesCommands : public QObject {
  Q_OBJECT
 public:
  explicit PropertiesCommands(TDatabaseListView& frame);

  void FileDBPropertiesExecute();

 private:
  TDatabaseListView& frame_;
};

}  // namespace corvella
