#pragma once
// What running a plug-in needs from the window around it: the active database, the
// window-level operations of its actions (import into a window, save under a name, open,
// close) and the wait for a started program.

#include <memory>
#include <string>

#include "app/ChildProcess.h"
#include "engine/CorvellaPDB.h"
#include "exchange/CsvImport.h"

namespace corvella {

class PlugInHost {
 public:
  virtual ~PlugInHost() = default;

  // The active database by the frame's rule (an active record editor is committed first);
  // null when there is none.
  virtual std::shared_ptr<CorvellaPDB> ActiveDatabase() = 0;
  // Imports the file: into a new database in a new window (NewDatabase), otherwise into
  // database, which a window shows.  Messages and status as the Import command's.
  virtual void ImportRecords(const std::string& path, const CsvImportOptions& options,
                             CorvellaPDB* database) = 0;
  // Saves database under path: its window's names, "Saved" or "Error", the after-save
  // install and the reopen history, as Save As does; the modified flag keeps its value.
  virtual void SaveDatabaseAs(CorvellaPDB& database, const std::string& path) = 0;
  // Lowest free window slot, or -1.
  virtual int FindFreeSlot() = 0;
  virtual void OpenDatabaseFile(const std::string& path, int slot) = 0;
  // Closes the window of database (null: the active window) as File Close does, which
  // offers a changed database for saving.
  virtual void CloseWindow(CorvellaPDB* database) = 0;
  // Whether some window still shows database.
  virtual bool IsShown(const CorvellaPDB& database) const = 0;
  // Stores the record that every open record editor of database holds, active or not, and
  // closes the editors, so that an action reading or replacing its records sees the edits.
  virtual void CommitEdits(CorvellaPDB& database) = 0;
  // Waits until the started program has ended.  A window program keeps its windows painted
  // meanwhile while taking no input; the default blocks.
  virtual void WaitForProgram(ChildProcess& child, const std::string& program) {
    (void)program;
    child.Wait();
  }
};

}  // namespace corvella
