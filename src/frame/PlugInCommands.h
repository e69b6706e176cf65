#pragma once
// The four plug-in items of the File menu, their captions, and the window operations that
// a running plug-in asks for.  Also the plug-in configuration behind the preferences
// dialog's "Ad&vanced".

#include <QObject>
#include <string>

#include "app/PlugInDefinition.h"
#include "app/PlugInHost.h"

namespace corvella {

class TDatabaseListView;
class TDBListView;

class PlugInCommands : public QObject, public PlugInHost {
  Q_OBJECT
 public:
  explicit PlugInCommands(TDatabaseListView& frame);

  // Runs plug-in 1..4 (index 0..3).
  void PlugInRunClick(int index);
  // Each item shows its plug-in's name and is enabled, or shows "..." and is disabled when
  // the name is empty.  Whether a database is open does not matter.
  void RefreshPlugInMenu();
  // Shows the configuration over copy; on OK the copy becomes the program's plug-ins at
  // once (menu included) and true is returned.
  bool EditPlugIns(PlugInSlots& copy);

  std::shared_ptr<CorvellaPDB> ActiveDatabase() override;
  void ImportRecords(const std::string& path, const CsvImportOptions& options,
                     CorvellaPDB* database) override;
  void SaveDatabaseAs(CorvellaPDB& database, const std::string& path) override;
  int FindFreeSlot() override;
  void OpenDatabaseFile(const std::string& path, int slot) override;
  void CloseWindow(CorvellaPDB* database) override;
  bool IsShown(const CorvellaPDB& database) const override;
  void CommitEdits(CorvellaPDB& database) override;
  void WaitForProgram(ChildProcess& child, const std::string& program) override;

 private:
  TDBListView* ViewOf(const CorvellaPDB* database) const;

  TDatabaseListView& frame_;
};

}  // namespace corvella
