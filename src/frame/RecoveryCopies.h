#pragma once
// Keeps a working copy of every shown database that has unsaved changes (RecoveryStore),
// and offers the copies of a program that ended without saving when the program starts.
//
// A change to a modified database starts a short timer; when it runs out, the database is
// taken as a snapshot on the window's thread (its settings and one reference per record)
// and written on a worker thread, so the window never waits for the disk.  One worker
// does every write and removal in turn, so a removal (the database was saved, closed
// unsaved, or undone back to its saved state) never overtakes a write before it.

#include <QObject>
#include <QThreadPool>
#include <map>
#include <memory>
#include <string>

#include "app/RecoveryStore.h"

class QTimer;

namespace corvella {

class CorvellaPDB;
class TDatabaseListView;

class RecoveryCopies : public QObject {
  Q_OBJECT
 public:
  // How long after a change the copy is written (so that a burst of changes is written
  // once); well within the five seconds a crash may cost.
  static constexpr int kWriteDelayMs = 2000;

  // store must be open.
  RecoveryCopies(TDatabaseListView& frame, std::unique_ptr<RecoveryStore> store);
  // Waits for the worker; then, the program ending cleanly, no copy of its stays.
  ~RecoveryCopies() override;

  // A database a window shows from now on, and the one no window shows any more (its copy
  // goes: it was saved or its changes were thrown away).
  void Watch(const std::shared_ptr<CorvellaPDB>& database);
  void Forget(const CorvellaPDB* database);
  // The database changed or its modified flag did.
  void Changed(const CorvellaPDB* database);

  // Offers, one by one, the copies of programs that no longer run: Recover opens the copy
  // as a modified database bound to its own file (asking for the password of a protected
  // one); Discard deletes it; closing the question keeps it for the next start.
  void OfferRecoveredDatabases();

  RecoveryStore& Store() { return *store_; }
  // Writes the copies that are due now, without waiting for their timers.
  void WriteDueCopies();
  // Returns once every write and removal asked for so far is done.
  void WaitForWorker();

 private:
  struct Watched {
    std::weak_ptr<CorvellaPDB> database;
    std::string name;
    QTimer* timer = nullptr;
    bool written = false;  // a copy exists (or is being written)
  };

  void Write(Watched& watched);
  void Remove(Watched& watched);
  bool Recover(const RecoveryStore::Copy& copy);

  TDatabaseListView& frame_;
  std::unique_ptr<RecoveryStore> store_;
  QThreadPool worker_;
  std::map<const CorvellaPDB*, Watched> watched_;
  // Copies taken over for recovered databases, until their window shows them.
  std::map<const CorvellaPDB*, std::string> adopted_;
};

}  // namespace corvella
