#include "frame/RecoveryCopies.h"

#include <QTimer>

#include "engine/CorvellaPDB.h"
#include "engine/DatabaseSnapshot.h"
#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"
#include "exchange/AuthorizedOpen.h"
#include "frame/TDatabaseListView.h"
#include "views/TDBListView.h"

namespace corvella {

namespace {

TextPattern RecoveryQuestion(const RecoveryStore::Copy& copy) {
  PdbHeader header;
  const std::string name =
      CorvellaPDB::ReadPdbHeader(copy.file.string(), header) == 1 ? header.Name() : "";
  const bool untitled = copy.originalPath == CorvellaPDB::kUntitledFileName;
  // Paragraphs of their own, each translated by itself.
  return TextPattern::Paragraphs(
      {TextPattern::Fill(CORVELLA_TEXT("Core",
                                       "Corvella Desktop ended before the changes to "
                                       "the database \"%1\" were saved."),
                         {TextPattern::Stored(name)}),
       untitled ? TextPattern(CORVELLA_TEXT("Core", "File: (never saved)"))
                : TextPattern::Fill(CORVELLA_TEXT("Core", "File: %1"),
                                    {TextPattern::Path(copy.originalPath)}),
       CORVELLA_TEXT("Core",
                     "Recover opens the database with those changes; Discard deletes them.")});
}

}  // namespace

RecoveryCopies::RecoveryCopies(TDatabaseListView& frame, std::unique_ptr<RecoveryStore> store)
    : QObject(&frame), frame_(frame), store_(std::move(store)) {
  worker_.setMaxThreadCount(1);
}

RecoveryCopies::~RecoveryCopies() {
  for (auto& [database, watched] : watched_) watched.timer->stop();
  worker_.waitForDone();
  store_->Close();
}

void RecoveryCopies::Watch(const std::shared_ptr<CorvellaPDB>& database) {
  if (!database || watched_.count(database.get())) return;
  Watched& watched = watched_[database.get()];
  watched.database = database;
  watched.timer = new QTimer(this);
  watched.timer->setSingleShot(true);
  watched.timer->setInterval(kWriteDelayMs);
  const CorvellaPDB* key = database.get();
  connect(watched.timer, &QTimer::timeout, this, [this, key] {
    auto found = watched_.find(key);
    if (found != watched_.end()) Write(found->second);
  });
  if (auto adopted = adopted_.find(key); adopted != adopted_.end()) {
    watched.name = adopted->second;
    watched.written = true;
    adopted_.erase(adopted);
  } else {
    watched.name = store_->NewCopyName();
  }
  Changed(key);
}

void RecoveryCopies::Forget(const CorvellaPDB* database) {
  auto found = watched_.find(database);
  if (found == watched_.end()) return;
  Watched& watched = found->second;
  watched.timer->stop();
  watched.timer->deleteLater();
  Remove(watched);
  watched_.erase(found);
}

void RecoveryCopies::Changed(const CorvellaPDB* database) {
  auto found = watched_.find(database);
  if (found == watched_.end()) return;
  Watched& watched = found->second;
  const std::shared_ptr<CorvellaPDB> shown = watched.database.lock();
  if (shown && shown->IsLoaded() && shown->IsModified()) {
    // Started by the first change and not moved on by later ones, so that a copy is never
    // older than the delay however long the changes go on.
    if (!watched.timer->isActive()) watched.timer->start();
    return;
  }
  watched.timer->stop();
  Remove(watched);
}

void RecoveryCopies::Write(Watched& watched) {
  const std::shared_ptr<CorvellaPDB> database = watched.database.lock();
  if (!database || !database->IsLoaded() || !database->IsModified()) {
    Remove(watched);
    return;
  }
  auto snapshot = std::make_shared<DatabaseSnapshot>(database->TakeSnapshot());
  worker_.start([store = store_.get(), name = watched.name, snapshot,
                 path = database->GetFileName()] { store->WriteCopy(name, *snapshot, path); });
  watched.written = true;
}

void RecoveryCopies::Remove(Watched& watched) {
  if (!watched.written) return;
  watched.written = false;
  worker_.start([store = store_.get(), name = watched.name] { store->RemoveCopy(name); });
}

void RecoveryCopies::WriteDueCopies() {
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
  for (const RecoveryStore::Copy& copy : store_->TakeOrphans()) {
    const Answer answer =
        frame_.Prompts().AskQuestion(RecoveryQuestion(copy), CORVELLA_TEXT("Core", "RECOVERY"),
                                     QuestionButtons::RecoverDiscard, MessageIcon::Question);
    if (answer == Answer::No) {
      store_->Discard(copy);
    } else if (answer == Answer::Yes) {
      Recover(copy);
    }
  }
  store_->ReleaseOrphans();
}

bool RecoveryCopies::Recover(const RecoveryStore::Copy& copy) {
  const int slot = frame_.FindFreeSlot();
  if (slot < 0) {
    frame_.Prompts().ShowMessage(
        CORVELLA_TEXT("Core", "There are too many databases already open."),
        CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Warning);
    return false;
  }
  // The copy is checked and authorised as any file is: a protected database asks for its
  // password before anything of it is shown.  A copy that does not open stays.
  AuthorizedOpen opened = AuthorizedOpen::Open(copy.file.string(), std::string(), frame_.Context());
  if (!opened.IsOpen()) return false;
  std::shared_ptr<CorvellaPDB> database = std::move(opened.database);
  // One file is one database: when a window already shows the file, the recovered
  // changes become a database of their own that asks for a file name.
  std::string path = copy.originalPath;
  if (frame_.FindOpenDatabase(path)) path = CorvellaPDB::kUntitledFileName;
  database->SetFileName(path);
  database->SetModified(true);
  const std::optional<std::string> adopted = store_->Adopt(copy);
  if (adopted) adopted_[database.get()] = *adopted;
  TDBListView* view = frame_.ShowOpenedDatabase(slot, database);
  adopted_.erase(database.get());
  if (view) view->SetStatusText(CORVELLA_TEXT("Core", "Recovered"), 0);
  return view != nullptr;
}

}  // namespace corvella
