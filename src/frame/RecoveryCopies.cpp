/*
 * Turns unsaved changes and editor typing into copies on disk, and turns such copies back into
 * open databases. Steps and typing both pass through Changed, which starts the database's timer;
 * the timer runs Write, which gathers everything on the calling thread and queues only the disk
 * work. Remove and TakeFingerprint use the same one-thread queue, so a write sees the fingerprint
 * asked for before it. In the other direction OfferRecoveredDatabases hands each chosen copy to
 * Recover, which leaves its name in adopted_ so that Watch goes on using that copy instead of
 * starting another.
 */
#include "frame/RecoveryCopies.h"

#include <QDateTime>
#include <QLocale>
#include <QTimer>
#include <algorithm>
#include <chrono>

#include "engine/CorvellaPDB.h"
#include "engine/DatabaseSnapshot.h"
#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"
#include "exchange/AuthorizedOpen.h"
#include "frame/TDatabaseListView.h"
#include "views/QtPath.h"
#include "views/QtText.h"
#include "views/TDBListView.h"
#include "views/TEditRecord.h"
#include "views/TRecoveryForm.h"

namespace corvella {

namespace {

bool IsUntitled(const std::string& path) {
  return path == CorvellaPDB::kUntitledFileName;
}

// Whether the copy's file is still the file its changes were made to.
bool OriginalUnchanged(const RecoveryStore::Copy& copy) {
  // Without a recorded fingerprint there is nothing to compare with, so the file counts as
  // changed. The check also keeps two empty fingerprints from comparing equal below.
  if (IsUntitled(copy.originalPath) || !copy.info.original) return false;
  return FileFingerprint::Of(copy.originalPath) == copy.info.original;
}

QString ShownTime(std::filesystem::file_time_type time) {
  // The file clock may count from another epoch than the system clock, so the time is converted
  // before its seconds are handed to QDateTime as seconds since 1970.
  const auto system = std::chrono::file_clock::to_sys(time);
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
  return QLocale().toString(QDateTime::fromSecsSinceEpoch(seconds), QLocale::ShortFormat);
}

TRecoveryForm::Entry EntryOf(const RecoveryStore::Copy& copy, bool unchanged) {
  TRecoveryForm::Entry entry;
  PdbHeader header;
  // Only the header is read for the list; any result other than 1 leaves the database name blank.
  entry.database = QtText::ToQt(
      CorvellaPDB::ReadPdbHeader(copy.file.string(), header) == 1 ? header.Name() : "");
  const bool untitled = IsUntitled(copy.originalPath);
  entry.file = untitled ? TRecoveryForm::tr("(never saved)") : QtPath::ToQt(copy.originalPath);
  entry.changed = ShownTime(copy.written);
  entry.changes = copy.info.changes;
  // A database that was never saved has no file that could have changed, so it gets no note
  // although unchanged is false for it.
  if (!untitled && !unchanged) {
    entry.note = TRecoveryForm::tr(
        "The file is not the one these changes were made to (it changed or is gone "
        "since): they open as a new database, to be saved under a name of your choice.");
  }
  return entry;
}

}  // namespace

RecoveryCopies::RecoveryCopies(TDatabaseListView& frame, std::unique_ptr<RecoveryStore> store)
    : QObject(&frame), frame_(frame), store_(std::move(store)) {
  // More than one thread would let a removal run before the write it follows, and let two tasks
  // use the same fingerprint at once.
  worker_.setMaxThreadCount(1);
  typingTimer_ = new QTimer(this);
  // Typing is noticed at the next look and then waits for the database's own timer, so it is
  // written about 2000 + 2000 ms after the keystroke at the latest, unless a command holds the
  // copy back.
  typingTimer_->setInterval(kWriteDelayMs);
  connect(typingTimer_, &QTimer::timeout, this, &RecoveryCopies::LookAtTyping);
  typingTimer_->start();
  deadProgramTimer_ = new QTimer(this);
  deadProgramTimer_->setInterval(kDeadProgramCheckMs);
  connect(deadProgramTimer_, &QTimer::timeout, this, &RecoveryCopies::LookForDeadPrograms);
  deadProgramTimer_->start();
}

void RecoveryCopies::LookForDeadPrograms() {
  // Never over a question or a command, nor behind the user's back in another window.
  if (frame_.IsBusy() || !frame_.isActiveWindow()) return;
  OfferRecoveredDatabases();
}

RecoveryCopies::~RecoveryCopies() {
  for (auto& [database, watched] : watched_) watched.timer->stop();
  // The queued tasks hold a plain pointer to the store, so they must all have ended before it is
  // closed and destroyed. The timers are stopped first so that none adds a task.
  worker_.waitForDone();
  store_->Close();
}

void RecoveryCopies::Watch(const std::shared_ptr<CorvellaPDB>& database) {
  // A second Watch of the same database changes nothing, so its timer, copy name and change count
  // stay as they are.
  if (!database || watched_.count(database.get())) return;
  Watched& watched = watched_[database.get()];
  watched.database = database;
  watched.original = std::make_shared<std::optional<FileFingerprint>>();
  watched.timer = new QTimer(this);
  watched.timer->setSingleShot(true);
  watched.timer->setInterval(kWriteDelayMs);
  const CorvellaPDB* key = database.get();
  // The timer keeps the key and looks the entry up again, so a timeout that comes after Forget
  // finds nothing and does no harm.
  connect(watched.timer, &QTimer::timeout, this, [this, key] {
    auto found = watched_.find(key);
    if (found != watched_.end()) Write(found->second);
  });
  if (auto adopted = adopted_.find(key); adopted != adopted_.end()) {
    watched.name = adopted->second.first;
    // The copy taken over already exists on disk; marking it written lets Remove delete it once
    // the recovered work is saved.
    watched.written = true;
    watched.changes = adopted->second.second.changes;
    *watched.original = adopted->second.second.original;
    // Noting the current path keeps Write from taking a new fingerprint, which would replace the
    // one the recovered changes began from.
    watched.fingerprinted = database->GetFileName();
    adopted_.erase(adopted);
  } else {
    watched.name = store_->NewCopyName();
    TakeFingerprint(watched, database->GetFileName());
  }
  Changed(key, false);
}

void RecoveryCopies::Forget(const CorvellaPDB* database) {
  auto found = watched_.find(database);
  if (found == watched_.end()) return;
  Watched& watched = found->second;
  watched.timer->stop();
  watched.timer->deleteLater();
  // The removal task carries its own copy of the name, so the entry can be erased right after it
  // is queued.
  Remove(watched);
  watched_.erase(found);
}

void RecoveryCopies::Changed(const CorvellaPDB* database, bool step) {
  auto found = watched_.find(database);
  if (found == watched_.end()) return;
  Watched& watched = found->second;
  const std::shared_ptr<CorvellaPDB> shown = watched.database.lock();
  // Only steps that leave the database modified are counted; calls for typing or a changed flag
  // pass false and leave the count alone.
  if (shown && shown->IsModified() && step) ++watched.changes;
  if (shown && HasUnsavedWork(*shown)) {
    // Started by the first change and not moved on by later ones, so that a copy is never
    // older than the delay however long the changes go on.
    if (!watched.timer->isActive()) watched.timer->start(kWriteDelayMs);
    return;
  }
  watched.timer->stop();
  watched.changes = 0;
  watched.typing.clear();
  Remove(watched);
  // Saved (or back to what was saved): the file as it is now is where changes begin.
  if (shown) TakeFingerprint(watched, shown->GetFileName());
}

bool RecoveryCopies::HasUnsavedWork(const CorvellaPDB& database) const {
  return database.IsLoaded() && (database.IsModified() || !TypingOf(database).empty());
}

std::vector<RecoveryCopyInfo::EditorTyping> RecoveryCopies::TypingOf(
    const CorvellaPDB& database) const {
  std::vector<RecoveryCopyInfo::EditorTyping> typing;
  for (int slot = 0; slot < TDatabaseListView::kSlotCount; ++slot) {
    const TDBListView* view = frame_.SlotView(slot);
    if (!view || view->Database.get() != &database || !view->Editor) continue;
    const TEditRecord& editor = *view->Editor;
    RecoveryCopyInfo::EditorTyping typed;
    typed.isNew = editor.IsNew;
    if (!editor.IsNew) {
      // The copy stores positions, not keys, so the record's present index is looked up in case
      // records moved since the editor opened.
      const int index = database.IndexOfRecordKey(editor.RecordKey, editor.RecordIndex);
      if (index < 0) continue;  // its record was deleted meanwhile
      typed.recordIndex = static_cast<std::uint32_t>(index);
    }
    typed.fields = editor.TypedSlots();
    // Editors without typing are left out, so an empty list means that nothing is typed, which
    // HasUnsavedWork relies on.
    if (!typed.fields.empty()) typing.push_back(std::move(typed));
  }
  return typing;
}

void RecoveryCopies::LookAtTyping() {
  for (auto& [key, watched] : watched_) {
    const std::shared_ptr<CorvellaPDB> database = watched.database.lock();
    if (!database || watched.timer->isActive()) continue;
    // The comparison is with the typing last written, so typing that was taken back also counts as
    // a change: Changed then rewrites the copy, or removes it when nothing else is unsaved.
    if (TypingOf(*database) != watched.typing) Changed(key, false);
  }
}

void RecoveryCopies::TakeFingerprint(Watched& watched, const std::string& path) {
  watched.fingerprinted = path;
  if (IsUntitled(path)) {
    // Even the reset goes through the worker, because writes queued earlier still have to read the
    // old value. The task shares ownership of the value, so it may outlive the watched entry.
    worker_.start([original = watched.original] { original->reset(); });
    return;
  }
  worker_.start([original = watched.original, path] { *original = FileFingerprint::Of(path); });
}

void RecoveryCopies::Write(Watched& watched) {
  const std::shared_ptr<CorvellaPDB> database = watched.database.lock();
  if (!database || !HasUnsavedWork(*database)) {
    watched.typing.clear();
    Remove(watched);
    return;
  }
  // Never in the middle of a command (half of its records moved, a question waiting).
  if (frame_.IsBusy() || database->InChangeStep()) {
    // This shortens the timer's interval to 250 ms for good, which is why Changed passes
    // kWriteDelayMs each time it starts the timer.
    watched.timer->start(kBusyRetryMs);
    return;
  }
  // A Save As gave the database another file, which holds what was saved there.
  if (watched.fingerprinted != database->GetFileName()) {
    TakeFingerprint(watched, database->GetFileName());
  }
  auto snapshot = std::make_shared<DatabaseSnapshot>(database->TakeSnapshot());
  RecoveryCopyInfo info;
  // Recover compares this number with the records it could open, to tell how many are missing.
  info.records = static_cast<int>(snapshot->records.size());
  info.changes = watched.changes;
  info.editors = watched.typing = TypingOf(*database);
  worker_.start([store = store_.get(), name = watched.name, snapshot, info,
                 original = watched.original, path = database->GetFileName()]() mutable {
    // Read here and not when the task is queued, since a fingerprint asked for just before may
    // still be waiting its turn.
    info.original = *original;
    store->WriteCopy(name, *snapshot, path, info);
  });
  watched.written = true;
}

void RecoveryCopies::Remove(Watched& watched) {
  // The flag drops at once, so repeated calls queue a single removal.
  if (!watched.written) return;
  watched.written = false;
  worker_.start([store = store_.get(), name = watched.name] { store->RemoveCopy(name); });
}

void RecoveryCopies::WriteDueCopies() {
  // Starts the timers of databases whose typing changed, so that the loop below finds them due as
  // well.
  LookAtTyping();
  for (auto& [database, watched] : watched_) {
    if (!watched.timer->isActive()) continue;
    watched.timer->stop();
    Write(watched);
  }
}

void RecoveryCopies::WaitForWorker() {
  worker_.waitForDone();
}

void RecoveryCopies::OfferRecoveredDatabases() {
  // One list at a time: a hand-over while the list is shown waits for it.
  if (offering_) return;
  std::vector<RecoveryStore::Copy> copies;
  for (RecoveryStore::Copy& copy : store_->TakeOrphans()) {
    if (!later_.count(copy.name)) copies.push_back(std::move(copy));
  }
  if (copies.empty()) {
    // TakeOrphans is followed by ReleaseOrphans on this path too, even when no copy is offered.
    store_->ReleaseOrphans();
    return;
  }
  offering_ = true;
  TDatabaseListView::BusyScope busy(frame_);
  std::vector<TRecoveryForm::Entry> entries;
  for (const RecoveryStore::Copy& copy : copies) {
    entries.push_back(EntryOf(copy, OriginalUnchanged(copy)));
  }
  TRecoveryForm form(entries, &frame_);
  const bool decided = frame_.RunDialog(form) == QDialog::Accepted;
  for (std::size_t row = 0; row < copies.size(); ++row) {
    const RecoveryStore::Copy& copy = copies[row];
    // Closing the list without accepting it puts every copy off, whatever was chosen in its rows.
    const TRecoveryForm::Choice choice =
        decided ? form.ChoiceOf(static_cast<int>(row)) : TRecoveryForm::Choice::Later;
    if (choice == TRecoveryForm::Choice::Discard) {
      store_->Discard(copy);
    } else if (choice == TRecoveryForm::Choice::Recover) {
      // A copy that could not be opened stays in the store and is not offered again during this
      // run.
      if (!Recover(copy)) later_.insert(copy.name);
    } else {
      later_.insert(copy.name);
    }
  }
  store_->ReleaseOrphans();
  offering_ = false;
}

bool RecoveryCopies::Recover(const RecoveryStore::Copy& copy) {
  const int slot = frame_.FindFreeSlot();
  if (slot < 0) {
    frame_.Prompts().ShowMessage(
        CORVELLA_TEXT("Core", "There are too many databases already open."),
        CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Warning);
    return false;
  }
  // Compared again instead of reusing the list's result, since the file may have changed while the
  // list was open.
  const bool unchanged = OriginalUnchanged(copy);
  // The copy is checked and authorised as any file is: a protected database asks for its
  // password before anything of it is shown.  A copy that does not open stays.
  AuthorizedOpen opened = AuthorizedOpen::Open(copy.file.string(), std::string(), frame_.Context());
  if (!opened.IsOpen()) return false;
  std::shared_ptr<CorvellaPDB> database = std::move(opened.database);
  const std::optional<FileFingerprint> read = FileFingerprint::Of(copy.file.string());
  const bool whole = !copy.info.copy || (read && read->size == copy.info.copy->first &&
                                         read->hash == copy.info.copy->second);
  // The largest of three signs of damage. With 100 records noted, 97 opened, 2 unread and a wrong
  // hash it is max(2, 3, 1) = 3; a wrong size or hash alone still gives 1. The last term is at
  // least 0, so extra records never make it negative.
  const int missing = std::max(
      {database->UnreadRecords(), copy.info.records - database->GetRecordCount(), whole ? 0 : 1});
  // A copy that did not read whole never replaces its file: what could be read becomes a
  // database of its own.  So do changes whose file is no longer the one they were made to,
  // and those of a file a window shows already (one file is one database).
  std::string path = copy.originalPath;
  if (missing > 0 && !IsUntitled(path)) {
    frame_.Prompts().ShowMessage(
        TextPattern::Fill(CORVELLA_TEXT("Core",
                                        "The working copy of %1 did not reach the disk whole "
                                        "(at least %2 records are damaged or missing).  What "
                                        "could be read opens "
                                        "as a new database: save it under a name of your "
                                        "choice, and check it before it replaces anything."),
                          {TextPattern::Path(path), TextPattern::Number(missing)}),
        CORVELLA_TEXT("Core", "RECOVERY"), MessageIcon::Warning);
  }
  if (missing > 0 || !unchanged || frame_.FindOpenDatabase(path)) {
    path = CorvellaPDB::kUntitledFileName;
  }
  database->SetFileName(path);
  database->SetModified(true);
  RecoveryCopyInfo info = copy.info;
  // A database without a file has no original, so a later recovery of this copy cannot match it to
  // one.
  if (IsUntitled(path)) info.original.reset();
  if (const std::optional<std::string> adopted = store_->Adopt(copy)) {
    adopted_[database.get()] = {*adopted, info};
  }
  TDBListView* view = frame_.ShowOpenedDatabase(slot, database);
  // Watch normally takes the entry out. One left behind would be keyed by an address that another
  // database could later get.
  adopted_.erase(database.get());
  if (!view) return false;
  ReopenEditors(*view, copy.info.editors);
  view->SetStatusText(CORVELLA_TEXT("Core", "Recovered"), 0);
  return true;
}

void RecoveryCopies::ReopenEditors(TDBListView& view,
                                   const std::vector<RecoveryCopyInfo::EditorTyping>& editors) {
  // A window holds one editor: the first one kept is reopened.
  for (const RecoveryCopyInfo::EditorTyping& typed : editors) {
    // Fewer records may have been read than were written: with 12 records the last valid index is
    // 11, so typing for index 12 is passed over and the next editor is tried.
    if (!typed.isNew && static_cast<int>(typed.recordIndex) >= view.Database->GetRecordCount()) {
      continue;
    }
    view.EditingNew = typed.isNew;
    view.CurrentRecord =
        typed.isNew ? CorvellaPDB::kNewRecord : static_cast<int>(typed.recordIndex);
    view.OpenEditor();
    if (view.Editor) view.Editor->RestoreTypedSlots(typed.fields);
    return;
  }
}

}  // namespace corvella
