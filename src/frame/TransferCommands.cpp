#include "frame/TransferCommands.h"

#include <QAction>
#include <QPointer>
#include <filesystem>

#include "engine/ChangeStep.h"
#include "engine/CorvellaPDB.h"
#include "engine/SameFile.h"
#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"
#include "exchange/AuthorizedOpen.h"
#include "exchange/DatabaseSecurity.h"
#include "exchange/LinkedDatabases.h"
#include "exchange/SavedAtOnce.h"
#include "frame/CountedPatterns.h"
#include "frame/FileCommands.h"
#include "frame/FrameActions.h"
#include "frame/RecordsShownQuestion.h"
#include "frame/TDatabaseListView.h"
#include "views/TDBListView.h"
#include "views/TDeleteRecords.h"
#include "views/TEditRecord.h"

namespace corvella {

namespace {

const char kErrorTitle[] = CORVELLA_TEXT("Core", "ERROR");

// The rights a command needs are asked once for the whole command (a refusal shown once,
// the password asked once), never once per record.
bool MayAddRecords(const CorvellaPDB& target) {
  return DatabaseSecurity::CheckAccess(target, AccessAction::AddRecords, true) !=
         DatabaseSecurity::kRefused;
}

bool MayDeleteRecords(const CorvellaPDB& source) {
  return DatabaseSecurity::CheckAccess(source, AccessAction::DeleteRecords, true) !=
         DatabaseSecurity::kRefused;
}

// What a transfer did, for the status bar.
constexpr CountedPatterns kMovedTo = {CORVELLA_TEXT("Core", "Moved %1 record to %2"),
                                      CORVELLA_TEXT("Core", "Moved %1 records to %2")};
constexpr CountedPatterns kCopiedTo = {CORVELLA_TEXT("Core", "Copied %1 record to %2"),
                                       CORVELLA_TEXT("Core", "Copied %1 records to %2")};
constexpr CountedPatterns kMergedFrom = {CORVELLA_TEXT("Core", "Merged %1 record from %2"),
                                         CORVELLA_TEXT("Core", "Merged %1 records from %2")};

}  // namespace

TransferCommands::TransferCommands(TDatabaseListView& frame) : QObject(&frame), frame_(frame) {
  FrameActions& a = frame.Actions();
  connect(a.ActionsMoveRecordsTo, &QAction::triggered, this,
          &TransferCommands::ActionsMoveRecordsToExecute);
  connect(a.ActionsCopyRecordsTo, &QAction::triggered, this,
          &TransferCommands::ActionsCopyRecordsToExecute);
  connect(a.MergeDatabase, &QAction::triggered, this, &TransferCommands::MergeDatabaseClick);
  connect(a.ActionsDeleteRecords, &QAction::triggered, this,
          &TransferCommands::ActionsDeleteRecordsExecute);
}

TextPattern TransferCommands::MismatchMessage(const std::string& path) {
  return TextPattern::Fill(
      CORVELLA_TEXT("Core",
                    "ERROR: Field Types of Database:%1 do not match that of this database!"),
      {TextPattern::Path(path)});
}

std::optional<std::string> TransferCommands::ChooseOtherDatabase() {
  std::optional<std::string> chosen = frame_.Files().ChooseDatabaseFile();
  if (!chosen || chosen->empty()) return std::nullopt;
  return chosen;
}

TransferCommands::OtherDatabase TransferCommands::OpenOther(const std::string& path,
                                                            bool useShown) {
  if (useShown) {
    if (std::shared_ptr<CorvellaPDB> shown = frame_.FindOpenDatabase(path)) return {shown, true};
  }
  AuthorizedOpen opened =
      AuthorizedOpen::Open(path, frame_.Settings().commandLinePassword, frame_.Context());
  return {std::shared_ptr<CorvellaPDB>(std::move(opened.database)), false};
}

bool TransferCommands::CheckFieldTypes(const CorvellaPDB& source, const CorvellaPDB& target,
                                       const std::string& path) {
  if (source.HaveSameFieldTypes(target)) return true;
  frame_.Prompts().ShowMessage(MismatchMessage(path), kErrorTitle, MessageIcon::Warning);
  return false;
}

void TransferCommands::RefreshWindowOf(const CorvellaPDB& database) {
  TDBListView* view = frame_.FindOpenWindow(database.GetFileName());
  if (!view) return;
  view->RebuildVisibleList();
  view->RefreshView();
}

void TransferCommands::TransferRecords(bool move) {
  const QPointer<TEditRecord> editor = frame_.ActiveEditor();
  const bool oneRecord = editor != nullptr;
  TDBListView* source = frame_.ActiveListView();  // commits and closes an editor
  if (!source || !source->Database || !source->Database->IsLoaded()) return;
  const QPointer<TDBListView> sourceView = source;
  std::shared_ptr<CorvellaPDB> sourceDatabase = source->Database;
  // The editor's record is the one it held, found by its key: never whatever the list
  // chose meanwhile, and nothing when the commit found it deleted.
  const std::uint32_t recordKey = editor ? editor->RecordKey : 0;

  const std::optional<std::string> path = ChooseOtherDatabase();
  if (!path) return;
  if (SameFile::Equal(*path, sourceDatabase->GetFileName())) {
    frame_.Prompts().ShowMessage(kSameDatabaseMessage, kErrorTitle, MessageIcon::Warning);
    return;
  }
  if (!oneRecord && sourceView &&
      !RecordsShownQuestion::Confirm(
          *sourceView, frame_.Prompts(),
          move ? RecordsShownQuestion::kMove : RecordsShownQuestion::kCopy, *path)) {
    sourceView->FocusGrid();
    return;
  }
  // A file that could not be read is never written back.
  OtherDatabase target = OpenOther(*path, true);
  if (!target.database) return;

  const bool typesMatch = CheckFieldTypes(*sourceDatabase, *target.database, *path);
  // Refused once, the command stops before anything is stored or moved.
  if (typesMatch &&
      (!MayAddRecords(*target.database) || (move && !MayDeleteRecords(*sourceDatabase)))) {
    if (!target.shown) target.database->Clear();
    if (sourceView) sourceView->FocusGrid();
    return;
  }
  int transferred = 0;
  bool sourceChanged = false;
  // The source's step stays open until a target no window shows is written, so that it
  // keeps what that file held before and after: undoing the step puts the file back too.
  std::optional<ChangeStep> sourceStep;
  std::optional<SavedAtOnce> targetFile;
  if (typesMatch) {
    CorvellaPDB& from = *sourceDatabase;
    const std::string sourcePath = from.GetFileName();
    // Each database's side of the transfer is one step in its own history.  Every editor on
    // the source is stored first, the window's own included, as steps of their own: the
    // records leave with what was typed in them.
    const char* stepName =
        move ? CORVELLA_TEXT("Core", "Move Records") : CORVELLA_TEXT("Core", "Copy Records");
    if (!oneRecord) frame_.CommitEditorsOf(sourcePath, nullptr);
    if (!target.shown) targetFile.emplace(*path, ChangeHistory::GuardOf(AccessAction::AddRecords));
    sourceStep.emplace(
        from, stepName,
        move ? ChangeHistory::GuardOf(AccessAction::DeleteRecords) : ChangeHistory::kUnguarded);
    const ChangeStep targetStep(*target.database, stepName, AccessAction::AddRecords);
    if (!oneRecord) {
      // "In view" is what the window the command came from shows: its own restriction, not
      // that of whichever window on the database was attached last.
      if (sourceView) sourceView->AttachToDatabase();
      // From the last record down, so that deleting a moved record moves no other.
      for (int r = from.GetRecordCount() - 1; r >= 0; --r) {
        if (!from.CreateEditBuffer(r)) break;
        if (!from.IsRecordVisible(r)) continue;
        // Only a record whose copy was added leaves the source.
        if (!from.CopyRecordTo(r, *target.database)) continue;
        ++transferred;
        if (move) from.DeleteRecord(r);
      }
      sourceChanged = move;
    } else if (const int record = from.IndexOfRecordKey(recordKey); record >= 0) {
      const bool copied = from.CopyRecordTo(record, *target.database);
      if (copied) ++transferred;
      if (copied && move) {
        frame_.CommitEditorsOf(sourcePath, sourceView);
        from.DeleteRecord(from.IndexOfRecordKey(recordKey, record));
        frame_.MarkForRefresh(sourcePath);
        sourceChanged = true;
      }
    }
  }
  // Not shown: written at once.  A failed save is said, so that no change is lost
  // without a word.
  bool saveFailed = false;
  if (!target.shown && target.database->IsModified()) {
    saveFailed = !target.database->SaveToFile();
    if (!saveFailed && targetFile) {
      if (std::optional<OutsideFileChange> change = targetFile->Written()) {
        sourceDatabase->NoteOutsideChange(std::move(*change));
      }
    }
  }
  sourceStep.reset();
  // Shown once the steps ended, so that the window shows the database as they left it.
  if (sourceChanged && sourceView) {
    sourceView->RebuildVisibleList();
    sourceView->RefreshView();
  }
  if (sourceView) sourceView->FocusGrid();

  if (typesMatch && sourceView) {
    sourceView->SetStatusText((move ? kMovedTo : kCopiedTo).Fill(transferred, *path), 0);
  }
  if (target.shown) {
    frame_.MarkForRefresh(*path);
    return;
  }
  if (saveFailed) {
    frame_.Prompts().ShowMessage(
        TextPattern::Paragraphs(
            {TextPattern::Fill(CORVELLA_TEXT("Core", "Unable to Save Database %1."),
                               {TextPattern::Path(*path)}),
             target.database->SaveFailure()}),
        kErrorTitle, MessageIcon::Error);
    if (sourceView) sourceView->SetStatusText(CORVELLA_TEXT("Core", "Error"), 0);
  }
  target.database->Clear();
}

void TransferCommands::MergeDatabaseClick() {
  TDBListView* view = frame_.ActiveListView();  // commits and closes an editor
  if (!view || !view->Database || !view->Database->IsLoaded()) return;
  const QPointer<TDBListView> targetView = view;
  std::shared_ptr<CorvellaPDB> targetDatabase = view->Database;

  const std::optional<std::string> path = ChooseOtherDatabase();
  if (!path) return;
  // The target's own file is read again: its saved records are added once more.
  const bool sameFile = SameFile::Equal(*path, targetDatabase->GetFileName());
  OtherDatabase source = OpenOther(*path, !sameFile);
  if (!source.database) return;

  if (CheckFieldTypes(*source.database, *targetDatabase, *path) && MayAddRecords(*targetDatabase)) {
    CorvellaPDB& from = *source.database;
    int merged = 0;
    {
      const ChangeStep step(*targetDatabase, CORVELLA_TEXT("Core", "Merge Database"),
                            AccessAction::AddRecords);
      const int count = from.GetRecordCount();
      for (int r = 0; r < count; ++r) {
        if (!from.CreateEditBuffer(r)) break;
        if (from.CopyRecordTo(r, *targetDatabase)) ++merged;
      }
    }
    if (targetView) {
      targetView->RebuildVisibleList();
      targetView->RefreshView();
      targetView->SetStatusText(kMergedFrom.Fill(merged, *path), 0);
    }
  }
  if (source.shown) {
    frame_.MarkForRefresh(*path);
  } else {
    source.database->Clear();  // never saved
  }
}

void TransferCommands::ActionsDeleteRecordsExecute() {
  if (TEditRecord* editor = frame_.ActiveEditor()) {
    if (TDBListView* owner = editor->Owner(); owner && owner->Database) {
      frame_.CommitEditorsOf(owner->Database->GetFileName(), owner);
    }
    editor->DeleteClick();
    return;
  }
  TDBListView* view = frame_.ActiveListViewOnly();
  if (!view || !view->Database || !view->Database->IsLoaded()) return;
  const QPointer<TDBListView> shown = view;
  CorvellaPDB& database = *view->Database;
  if (!MayDeleteRecords(database)) return;
  int mode = 0;
  if (view->IsNarrowedByWords()) {
    // Only the records shown: the choices of the dialog reach records the window hides.
    if (!RecordsShownQuestion::Confirm(*view, frame_.Prompts(), RecordsShownQuestion::kDelete)) {
      view->FocusGrid();
      return;
    }
  } else {
    TDeleteRecords dialog(&frame_);
    if (frame_.RunDialog(dialog) != QDialog::Accepted) {
      view->FocusGrid();
      return;
    }
    mode = dialog.Choice();
  }

  frame_.CommitEditorsOf(database.GetFileName(), view);
  const bool notifyLinks = LinkedDatabases::AskDeleteLinkedRecords(database);
  {
    LinkedDatabases links(frame_.LinkedServices());
    const ChangeStep step(database, CORVELLA_TEXT("Core", "Delete Records"),
                          AccessAction::DeleteRecords);
    if (notifyLinks) database.SetLinkCascade(&links);
    // Within or outside of what this window shows, with its own link restriction.
    view->AttachToDatabase();
    database.DeleteRecords(mode, notifyLinks);
    database.SetLinkCascade(nullptr);
    // Linked databases no window shows were written at once: undoing the delete puts them
    // back too.
    for (OutsideFileChange& file : links.TakeSavedFiles()) {
      database.NoteOutsideChange(std::move(file));
    }
    database.RebuildVisibleList();
    database.RequestRecalculation(0, 1);
    links.ReportKeptLinkedRecords();
  }
  if (!shown) return;
  view->RebuildVisibleList();
  view->RefreshView();
  view->FocusGrid();
}

}  // namespace corvella
