/*
 * Ties the plug-in menu items to a runner and carries out, on the frame's windows, what a running
 * plug-in asks for. A click passes this object to the runner as its host, so the runner's requests
 * come back through the overrides here. Those requests name a database by pointer while the frame
 * works on list windows, so ViewOf translates between the two. The menu takes its captions from
 * the settings and has to be refreshed after they change.
 */
#include "frame/PlugInCommands.h"

#include <QAction>

#include "app/PlugInRunner.h"
#include "engine/TranslatableText.h"
#include "frame/ExchangeCommands.h"
#include "frame/FileCommands.h"
#include "frame/FrameActions.h"
#include "frame/TDatabaseListView.h"
#include "views/QtText.h"
#include "views/TDBListView.h"
#include "views/TPlugInConfig.h"
#include "views/TWaitingForm.h"

namespace corvella {

PlugInCommands::PlugInCommands(TDatabaseListView& frame) : QObject(&frame), frame_(frame) {
  FrameActions& a = frame.Actions();
  for (int i = 0; i < kPlugInSlotCount; ++i) {
    a.PlugInRun[i]->setVisible(true);
    // The index is captured by value, so each item keeps its own: the first item runs slot 0, the
    // fourth slot 3.
    connect(a.PlugInRun[i], &QAction::triggered, this, [this, i] { PlugInRunClick(i); });
  }
}

void PlugInCommands::RefreshPlugInMenu() {
  const PlugInSlots& plugIns = frame_.Settings().plugIns;
  for (int i = 0; i < kPlugInSlotCount; ++i) {
    QAction* item = frame_.Actions().PlugInRun[i];
    const std::string& name = plugIns[i].name;
    item->setText(name.empty() ? QString("...") : QtText::ToQt(name));
    item->setEnabled(!name.empty());
  }
}

void PlugInCommands::PlugInRunClick(int index) {
  // This method is public, so the index is checked before it reaches the slot array.
  if (index < 0 || index >= kPlugInSlotCount) return;
  // The run works on its own copy: the preferences may change under it.
  const PlugInSlot slot = frame_.Settings().plugIns[index];
  PlugInRunner runner(*this, frame_.Settings(), frame_.Prompts());
  runner.opener = frame_.Services().documentOpener;
  runner.RunPlugIn(slot);
}

bool PlugInCommands::EditPlugIns(PlugInSlots& copy) {
  TPlugInConfig dialog(&frame_);
  dialog.Load(copy);
  // Cancel returns before Store, so the running settings stay as they were. On OK they are
  // replaced before the menu is refreshed, because the menu reads its names from them.
  if (frame_.RunDialog(dialog) != QDialog::Accepted) return false;
  dialog.Store(copy);
  frame_.Settings().plugIns = copy;
  RefreshPlugInMenu();
  return true;
}

// Matches the database object itself, not its file name. Slots without a window or a database are
// skipped, so a null argument matches nothing and gives null.
TDBListView* PlugInCommands::ViewOf(const CorvellaPDB* database) const {
  for (int slot = 0; slot < TDatabaseListView::kSlotCount; ++slot) {
    TDBListView* view = frame_.SlotView(slot);
    if (view && view->Database && view->Database.get() == database) return view;
  }
  return nullptr;
}

std::shared_ptr<CorvellaPDB> PlugInCommands::ActiveDatabase() {
  TDBListView* view = frame_.ActiveListView();
  if (!view || !view->Database || !view->Database->IsLoaded()) return nullptr;
  return view->Database;
}

void PlugInCommands::ImportRecords(const std::string& path, const CsvImportOptions& options,
                                   CorvellaPDB* database) {
  ExchangeCommands& exchange = frame_.Exchange();
  // Decided before the view is looked up: a new database has no window yet, so database may be
  // null in this mode. In the other modes a database without a window ends the import silently.
  if (options.mode == CsvImportMode::NewDatabase) {
    exchange.ImportIntoNewDatabase(path, options);
    return;
  }
  TDBListView* view = ViewOf(database);
  if (!view) return;
  if (!ExchangeCommands::MayImportInto(*view->Database, options.mode)) {
    frame_.SetFrameStatus(CORVELLA_TEXT("Core", "Action Not Allowed"));
    return;
  }
  exchange.ImportIntoView(*view, path, options);
}

void PlugInCommands::SaveDatabaseAs(CorvellaPDB& database, const std::string& path) {
  if (TDBListView* view = ViewOf(&database)) frame_.Files().SaveViewAs(*view, path);
}

int PlugInCommands::FindFreeSlot() {
  return frame_.FindFreeSlot();
}

void PlugInCommands::OpenDatabaseFile(const std::string& path, int slot) {
  frame_.OpenDatabaseFile(path, slot);
}

void PlugInCommands::CloseWindow(CorvellaPDB* database) {
  // Null stands for the active window. The actions are updated even when no window was found to
  // close.
  TDBListView* view = database ? ViewOf(database) : frame_.ActiveListView();
  if (view) frame_.CloseListView(*view);
  frame_.UpdateDatabaseActions();
}

bool PlugInCommands::IsShown(const CorvellaPDB& database) const {
  return ViewOf(&database) != nullptr;
}

void PlugInCommands::CommitEdits(CorvellaPDB& database) {
  // Every window on the file, the active one included: an editor whose list window was
  // clicked stays open, and the frame's active-window rule commits only an active editor.
  frame_.CommitEditorsOf(database.GetFileName(), nullptr);
}

void PlugInCommands::WaitForProgram(ChildProcess& child, const std::string& program) {
  TWaitingForm waiting(&frame_);
  waiting.WaitUntil(program, [&child] { return child.Finished(); });
}

}  // namespace corvella
