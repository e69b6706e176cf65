#pragma once
// The commands that move records between databases or remove them: Move Records To,
// Copy Records To, Merge Database and Delete Records.  They act on the active database
// (the filter range of its list view, or the one record of an active record editor) and
// on another database the user picks: one shown in a window is changed in place and stays
// modified; any other is opened from its file, changed and saved before the command ends.

#include <QObject>
#include <memory>
#include <optional>
#include <string>

#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"

namespace corvella {

class CorvellaPDB;
class TDatabaseListView;
class TDBListView;

class TransferCommands : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* kSameDatabaseMessage =
      CORVELLA_TEXT("Core", "ERROR: Cannot perform this operation to the same database");

  explicit TransferCommands(TDatabaseListView& frame);

  void ActionsMoveRecordsToExecute() { TransferRecords(true); }
  void ActionsCopyRecordsToExecute() { TransferRecords(false); }
  void MergeDatabaseClick();
  void ActionsDeleteRecordsExecute();

  // The "field types do not match" message for the other database's path.
  static TextPattern MismatchMessage(const std::string& path);

 private:
  // The other database of a transfer or merge, shown in a window or opened for the command.
  struct OtherDatabase {
    std::shared_ptr<CorvellaPDB> database;
    bool shown = false;
  };

  void TransferRecords(bool move);
  // The file of the other database, chosen as Open chooses one; nothing when cancelled.
  std::optional<std::string> ChooseOtherDatabase();
  // The database shown for path, unless useShown is false; else the file opened through
  // the authorised open (its failures reported).  Empty when it cannot be opened.
  OtherDatabase OpenOther(const std::string& path, bool useShown);
  bool CheckFieldTypes(const CorvellaPDB& source, const CorvellaPDB& target,
                       const std::string& path);
  // Lets the windows of a changed database show it again.
  void RefreshWindowOf(const CorvellaPDB& database);

  TDatabaseListView& frame_;
};

}  // namespace corvella
