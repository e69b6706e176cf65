#pragma once
// Keeps a working copy of every shown database that has unsaved changes (RecoveryStore),
// and offers the copies of a program that ended without saving: when the program starts,
// and whenever another start hands files over to it (a program that died meanwhile).
//
// A change to a modified database starts a short timer; when it runs out, the database is
// taken as a snapshot on the window's thread (its settings and one reference per record)
// and written on a worker thread, so the window never waits for the disk.  A copy is only
// ever taken between steps: while a command runs or a question waits for its answer, the
// copy waits too.  One worker does every write and removal in turn, so a removal (the
// database was saved, closed unsaved, or undone back to its saved state) never overtakes a
// write before it.
//
// The copy also keeps what each open editor on the database has typed and not yet stored
// (looked at every few seconds, as typing changes no database): Recover reopens those
// editors with the typing in place.
//
// Each copy records what its file was when its changes began (RecoveryCopyInfo): work is
// recovered into its own file only when that file is still the one the changes were made
// to and the copy reads whole; otherwise it opens as a new database that asks for a name.

#include <QObject>
#include <QThreadPool>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/FileFingerprint.h"
#include "app/RecoveryStore.h"

class QTimer;

namespace corvella {

class CorvellaPDB;
class TDatabaseListView;
class TDBListView;

class RecoveryCopies : public QObject {
  Q_OBJECT
 public:
  // How long after a change the copy is written (so that a burst of changes is written
  // once); well within the five seconds a crash may cost.
  static constexpr int kWriteDelayMs = 2000;
  // How often a copy that waits for a command to end looks again.
  static constexpr int kBusyRetryMs = 250;
  // How often the program looks for the work of another program that died meanwhile.
  static constexpr int kDeadProgramCheckMs = 30000;

  // store must be open.
  RecoveryCopies(TDatabaseListView& frame, std::unique_ptr<RecoveryStore> store);
  // Waits for the worker; then, the program ending cleanly, no copy of its stays.
  ~RecoveryCopies() override;

  // A database a window shows from now on, and the one no window shows any more (its copy
  // goes: it was saved or its changes were thrown away).
  void Watch(const std::shared_ptr<CorvellaPDB>& database);
  void Forget(const CorvellaPDB* database);
  // The database changed (step: a step of changes ended) or its modified flag did.
  void Changed(const CorvellaPDB* database, bool step);

  // Offers the copies of programs that no longer run, all in one list: Recover opens the
  // copy as a modified database (asking for the password of a protected one), Discard
  // deletes it, Later keeps it for the next start.
  void OfferRecoveredDatabases();
  // Offers the work of programs that died since this one started, when the window is the
  // active one and nothing else runs (the timer's check; also from a hand-over).
  void LookForDeadPrograms();

  RecoveryStore& Store() { return *store_; }
  // Writes the copies that are due now (typing included), without waiting for their timers
  // (those that must wait for a command to end stay due).
  void WriteDueCopies();
  // Returns once every write and removal asked for so far is done.
  void WaitForWorker();

 private:
  struct Watched {
    std::weak_ptr<CorvellaPDB> database;
    std::string name;
    QTimer* timer = nullptr;
    bool written = false;  // a copy exists (or is being written)
    int changes = 0;       // steps since the database was last unmodified
    // What the file was when the changes began, filled by the worker (which alone reads
    // it); the path it is of.
    std::shared_ptr<std::optional<FileFingerprint>> original;
    std::string fingerprinted;
    // The editors' typing in the copy written last.
    std::vector<RecoveryCopyInfo::EditorTyping> typing;
  };

  void Write(Watched& watched);
  // Whether the database holds work to keep: unsaved changes, or typing in an editor.
  bool HasUnsavedWork(const CorvellaPDB& database) const;
  // What the editors on the database have typed and not stored.
  std::vector<RecoveryCopyInfo::EditorTyping> TypingOf(const CorvellaPDB& database) const;
  // Writes the copies of databases whose editors' typing changed.
  void LookAtTyping();
  // Opens the editors a copy kept, with their typing, in the recovered window.
  static void ReopenEditors(TDBListView& view,
                            const std::vector<RecoveryCopyInfo::EditorTyping>& editors);
  void Remove(Watched& watched);
  // Takes the file's fingerprint (on the worker) as the one the changes begin from.
  void TakeFingerprint(Watched& watched, const std::string& path);
  bool Recover(const RecoveryStore::Copy& copy);

  TDatabaseListView& frame_;
  std::unique_ptr<RecoveryStore> store_;
  QThreadPool worker_;
  std::map<const CorvellaPDB*, Watched> watched_;
  // Copies taken over for recovered databases, until their window shows them.
  std::map<const CorvellaPDB*, std::pair<std::string, RecoveryCopyInfo>> adopted_;
  // Copies put off to a later start: not offered again while this program runs.
  std::set<std::string> later_;
  bool offering_ = false;
  QTimer* typingTimer_ = nullptr;
  QTimer* deadProgramTimer_ = nullptr;
};

}  // namespace corvella
