#include "views/TDBListView.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/ChangeStep.h"
#include "engine/CorvellaPDB.h"
#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"
#include "engine/UserPrompts.h"
#include "exchange/DatabaseSecurity.h"
#include "exchange/FieldReport.h"
#include "views/AnnouncedLabel.h"
#include "views/CoreText.h"
#include "views/FieldHeaderView.h"
#include "views/FieldReportDialogs.h"
#include "views/FilterBar.h"
#include "views/GridKeepsKeyboard.h"
#include "views/ListViewHost.h"
#include "views/QtText.h"
#include "views/RecordDeletion.h"
#include "views/RecordItemDelegate.h"
#include "views/RecordTableModel.h"
#include "views/RowFitter.h"
#include "views/TEditFieldForm.h"
#include "views/TEditRecord.h"
#include "views/TFindReplaceForm.h"
#include "views/TPopupListForm.h"

namespace corvella {

namespace {

constexpr int kDefaultRowHeight = 21;
// Up to this many rows every row is fitted to its texts when the grid is filled; above it
// rows are fitted as they come into view, so that a large database opens without
// measuring every cell.
constexpr int kFittedRowLimit = 1000;

struct ButtonSpec {
  const char* name;
  const char* caption;
  const char* hint;
  void (TDBListView::*handler)();
};

const ButtonSpec kButtons[] = {
    {"Done", QT_TRANSLATE_NOOP("corvella::TDBListView", "&Done"),
     QT_TRANSLATE_NOOP("corvella::TDBListView", "Press here if you'd like to close this database."),
     &TDBListView::DoneClick},
    {"NewRecord", QT_TRANSLATE_NOOP("corvella::TDBListView", "&New Record"),
     QT_TRANSLATE_NOOP("corvella::TDBListView", "Press here to add a new record."),
     &TDBListView::NewRecordClick},
    {"FiltersButton", QT_TRANSLATE_NOOP("corvella::TDBListView", "Fi&lters"),
     QT_TRANSLATE_NOOP("corvella::TDBListView",
                       "Define settings to limit this view to those that match your criteria."),
     &TDBListView::FiltersButtonClick},
    {"SortingButton", QT_TRANSLATE_NOOP("corvella::TDBListView", "&Sorting"),
     QT_TRANSLATE_NOOP("corvella::TDBListView", "Select the order records are sorted."),
     &TDBListView::SortingButtonClick},
    {"FindButton", QT_TRANSLATE_NOOP("corvella::TDBListView", "F&ind"),
     QT_TRANSLATE_NOOP("corvella::TDBListView", "Search for a record in this database."),
     &TDBListView::FindButtonClick},
    {"FindAgainButton", QT_TRANSLATE_NOOP("corvella::TDBListView", "Find A&gain"),
     QT_TRANSLATE_NOOP("corvella::TDBListView", "Search again for another match."),
     &TDBListView::FindAgainButtonClick},
};

const int kPanelWidths[TDBListView::kStatusPanels] = {60, 60, 80, 60, 50};

}  // namespace

TDBListView::TDBListView(ListViewHost* host, UserPrompts& prompts, QWidget* parent)
    : QWidget(parent), host_(host), prompts_(prompts) {
  runDialog = [](QDialog& dialog) { return dialog.exec(); };
  setWindowTitle(tr("List View"));
  setObjectName("TDBListView");

  grid_ = new QTableView(this);
  grid_->setObjectName("Grid");
  grid_->setAccessibleName(tr("Records"));
  grid_->setHorizontalHeader(new FieldHeaderView(grid_));
  model_ = new RecordTableModel(RowRecords, this);
  grid_->setModel(model_);
  grid_->setItemDelegate(new RecordItemDelegate(grid_));
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Tab leaves the grid for the buttons; the arrow keys move within it.
  grid_->setTabKeyNavigation(false);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSortingEnabled(false);
  grid_->setWordWrap(true);
  grid_->setShowGrid(true);
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
  grid_->horizontalHeader()->setDefaultSectionSize(120);
  grid_->horizontalHeader()->setSectionsMovable(false);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grid_->horizontalHeader()->setSortIndicatorShown(false);
  grid_->horizontalHeader()->setSectionsClickable(true);
  QFont headerFont = grid_->horizontalHeader()->font();
  headerFont.setPixelSize(11);
  grid_->horizontalHeader()->setFont(headerFont);
  grid_->viewport()->installEventFilter(this);
  grid_->installEventFilter(this);

  connect(grid_, &QTableView::clicked, this,
          [this](const QModelIndex& index) { GridClickCell(index.row() + 1, index.column()); });
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    mouse_ = grid_->mapFromGlobal(QCursor::pos());
    GridCanSort(column);
  });
  // A header click moves the arrow before it reports the click; the window never lets the
  // grid sort, so the arrow goes back to the database's order at once.
  connect(grid_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
          &TDBListView::ShowSortIndicator);
  connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TDBListView::CurrentRowChanged);
  // The header reports every step of a drag; the width is stored once, when the mouse
  // button that dragged it is released.
  connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int column, int, int) {
            if (!filling_) resizedColumn_ = column;
          });
  grid_->horizontalHeader()->viewport()->installEventFilter(this);
  connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, &TDBListView::FitRowsInView);

  filterBar_ = new FilterBar(this);
  connect(filterBar_, &FilterBar::WordsChanged, this, &TDBListView::FilterWordsChanged);
  connect(filterBar_, &FilterBar::Finished, this, &TDBListView::FilterBarFinished);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(filterBar_);
  layout->addWidget(grid_, 1);
  BuildButtons();
  // Tab goes from the filter bar's words to the grid they narrow; the grid stays the control
  // that takes the keyboard when the window does.
  setTabOrder(filterBar_->Edit(), grid_);
  setFocusProxy(grid_);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->setContentsMargins(4, 2, 4, 2);
  for (QPushButton* button : buttons_) buttonRow->addWidget(button);
  buttonRow->addStretch();
  layout->addLayout(buttonRow);
  BuildStatusBar();
  auto* status = new QStatusBar(this);
  status->setObjectName("StatusBar1");
  status->setSizeGripEnabled(false);
  for (int i = 0; i < kStatusPanels; ++i) {
    status->addPermanentWidget(panels_[i], i == kStatusPanels - 1 ? 1 : 0);
  }
  layout->addWidget(status);

  DisableButtons();
  UpdateStatusBar();
  resize(640, 400);
}

TDBListView::~TDBListView() {
  DetachFromDatabase();
  if (host_) host_->ClearSlot(Slot);
}

void TDBListView::AttachToDatabase() {
  if (!Database) return;
  Database->AttachVisibleList(&RowRecords);
  Database->SetViewContext(Slot, ParentSlot);
}

// A database shared with another window must never keep a list that is going away.
void TDBListView::DetachFromDatabase() {
  if (Database && Database->GetVisibleList() == &RowRecords) Database->AttachVisibleList(nullptr);
}

void TDBListView::MakeCurrent(int record) {
  CurrentRecord = record;
  if (Database) Database->SetCurrentRecord(record);
}

void TDBListView::BuildButtons() {
  for (const ButtonSpec& spec : kButtons) {
    auto* button = new QPushButton(tr(spec.caption), this);
    button->setObjectName(spec.name);
    button->setToolTip(tr(spec.hint));
    auto handler = spec.handler;
    connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    buttons_.push_back(button);
  }
}

void TDBListView::BuildStatusBar() {
  for (int i = 0; i < kStatusPanels; ++i) {
    // Panel 0 shows the outcome of commands, which a screen reader is told of.
    panels_[i] = i == 0 ? new AnnouncedLabel(this) : new QLabel(this);
    panels_[i]->setObjectName(QString("Panel%1").arg(i));
    panels_[i]->setMinimumWidth(kPanelWidths[i]);
    panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panels_[i]->setTextFormat(Qt::PlainText);  // panel 4 shows the file's path
  }
}

void TDBListView::BuildColumnMenu() {
  columnMenu_ = new QMenu(this);
  columnMenu_->setObjectName("PopupMenu1");
  struct Item {
    const char* name;
    const char* caption;
    void (TDBListView::*handler)();
  };
  const Item items[] = {
      {"SortForward", QT_TR_NOOP("Sort &Forward"), &TDBListView::SortForwardClick},
      {"SortReverse", QT_TR_NOOP("Sort &Reverse"), &TDBListView::SortReverseClick},
      {"FieldProperties", QT_TR_NOOP("Field &Properties"), &TDBListView::FieldPropertiesClick},
      {"RunReport", QT_TR_NOOP("R&un Report"), &TDBListView::RunReportClick},
      {"HideField", QT_TR_NOOP("&Hide Field"), &TDBListView::HideFieldClick},
  };
  for (const Item& item : items) {
    QAction* action = columnMenu_->addAction(tr(item.caption));
    action->setObjectName(item.name);
    auto handler = item.handler;
    connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  }
  columnMenu_->setToolTipsVisible(true);
}

QMenu* TDBListView::ColumnMenu() {
  if (!columnMenu_) BuildColumnMenu();
  return columnMenu_;
}

QPushButton* TDBListView::Button(const char* objectName) const {
  for (QPushButton* button : buttons_) {
    if (button->objectName() == objectName) return button;
  }
  return nullptr;
}

int TDBListView::FieldOfColumn(int column) const {
  return model_->FieldOfColumn(column);
}
int TDBListView::ColumnOfField(int field) const {
  return model_->ColumnOfField(field);
}

void TDBListView::SetDataFont(const QFont& font) {
  grid_->setFont(font);
  grid_->horizontalHeader()->setFont(font);
  // Rows fitted to the old font would cut a larger one off.
  if (model_->rowCount() > 0) ResizeRows();
}

void TDBListView::SetStatusText(const TextPattern& text, int panel) {
  if (panel < 0 || panel >= kStatusPanels) return;
  if (panel == 0) {
    static_cast<AnnouncedLabel*>(panels_[0])->Announce(CoreText::Show(text));
  } else {
    panels_[panel]->setText(CoreText::Show(text));
  }
  // Painted at once so that the text shows during a long fill.
  if (panels_[panel]->isVisible()) panels_[panel]->repaint();
}

void TDBListView::ShowFillStatus(const TextPattern& text) {
  panels_[0]->setText(CoreText::Show(text));
  if (panels_[0]->isVisible()) panels_[0]->repaint();
}

QString TDBListView::StatusText(int panel) const {
  return panel >= 0 && panel < kStatusPanels ? panels_[panel]->text() : QString();
}

void TDBListView::EnableButtons() {
  for (QPushButton* button : buttons_) {
    if (button->objectName() != "Done") button->setEnabled(true);
  }
}

void TDBListView::DisableButtons() {
  for (QPushButton* button : buttons_) {
    if (button->objectName() != "Done") button->setEnabled(false);
  }
}

void TDBListView::RebuildVisibleList() {
  if (!Database) {
    RowRecords.clear();
    return;
  }
  AttachToDatabase();
  Database->RebuildVisibleList();
  listRevision_ = Database->Revision();
}

void TDBListView::FillGrid() {
  ShowFillStatus(CORVELLA_TEXT("Core", "Loading..."));
  filling_ = true;
  grid_->setUpdatesEnabled(false);
  if (!Database) {
    model_->Reset(nullptr, {});
  } else {
    // Indexes listed before the last change may name other records now.
    if (listRevision_ != Database->Revision()) {
      Database->FillViewList(RowRecords, Slot);
      listRevision_ = Database->Revision();
    }
    shownRevision_ = Database->Revision();
    // The field of the current cell (the one Find found) stays in view after the refill.
    const int currentField = FieldOfColumn(grid_->currentIndex().column());
    model_->Reset(Database.get(), RecordTableModel::ListColumns(*Database));
    SetColumnWidths();
    ResizeRows();
    ShowCurrentRecord(currentField);
  }
  ShowSortIndicator();
  grid_->setUpdatesEnabled(true);
  filling_ = false;
  UpdateStatusBar();
  ShowFillStatus(CORVELLA_TEXT("Core", "OK"));
}

void TDBListView::SetColumnWidths() {
  for (int column = 0; column < model_->columnCount(); ++column) {
    grid_->setColumnWidth(column,
                          RecordTableModel::ColumnWidth(*Database, model_->FieldOfColumn(column)));
  }
}

// The row shown selected is the database's current record, which the database keeps on its
// record whatever re-orders the records, and from which Find Again continues.
void TDBListView::ShowCurrentRecord(int field) {
  const int current = Database->CurrentRecord();
  if (current >= 0) {
    ShowRecord(current, field);
    return;
  }
  // A database without a current record takes the record shown.
  if (CurrentRecord != kNoRecord && ShowRecord(CurrentRecord, field)) {
    Database->SetCurrentRecord(CurrentRecord);
  }
}

void TDBListView::ShowSortIndicator() {
  QHeaderView* header = grid_->horizontalHeader();
  int column = -1;
  Qt::SortOrder order = Qt::AscendingOrder;
  if (Database) {
    const SortKey& primary = Database->Master().sortKeys[0];
    column = primary.field < kFieldSlots ? ColumnOfField(primary.field) : -1;
    if (!primary.forward) order = Qt::DescendingOrder;
  }
  header->setSortIndicatorShown(column >= 0);
  header->setSortIndicator(column, order);
}

void TDBListView::ResizeRows() {
  QHeaderView* rows = grid_->verticalHeader();
  // Rows are as tall as their text; the fitter makes a row with a picture taller.
  const int uniform =
      std::max(kDefaultRowHeight, grid_->fontMetrics().height() + RowFitter::kExtraHeight);
  // Setting the size walks every row, so it is set only when it changes.
  if (rows->defaultSectionSize() != uniform) rows->setDefaultSectionSize(uniform);
  if (model_->rowCount() > kFittedRowLimit) {
    FitRowsInView();
    return;
  }
  RowFitter fitter(*grid_, *model_);
  for (int row = 0; row < model_->rowCount(); ++row) fitter.Fit(*grid_, row);
}

// A large grid fits its rows as they come into view, so that opening it never measures
// every record.  The grid scrolls by whole rows, so a row that grows in view moves nothing
// above it; a view at the end stays at the end, with the last page fitted.
void TDBListView::FitRowsInView() {
  if (fittingRows_ || model_->rowCount() <= kFittedRowLimit) return;
  fittingRows_ = true;
  QScrollBar* scroll = grid_->verticalScrollBar();
  const bool atEnd = scroll->value() > 0 && scroll->value() == scroll->maximum();
  RowFitter fitter(*grid_, *model_);
  const int viewHeight = grid_->viewport()->height();
  if (atEnd) {
    for (int row = model_->rowCount() - 1, shown = 0; row >= 0 && shown < viewHeight; --row) {
      fitter.Fit(*grid_, row);
      shown += grid_->rowHeight(row);
    }
    // The scroll range follows the new heights only once the grid lays itself out.
    grid_->doItemsLayout();
    grid_->scrollToBottom();
  } else {
    for (int row = std::max(grid_->rowAt(0), 0), shown = 0;
         row < model_->rowCount() && shown < viewHeight; ++row) {
      fitter.Fit(*grid_, row);
      shown += grid_->rowHeight(row);
    }
  }
  fittingRows_ = false;
}

// Fitted only after the scroll, the rows above the row would grow and push it below the
// view: the rows that can show with it, above and below, are fitted first, so that the
// scroll counts with their heights.
void TDBListView::FitRowsAround(int row) {
  if (fittingRows_ || model_->rowCount() <= kFittedRowLimit) return;
  fittingRows_ = true;
  RowFitter fitter(*grid_, *model_);
  const int viewHeight = grid_->viewport()->height();
  fitter.Fit(*grid_, row);
  for (int above = row - 1, shown = grid_->rowHeight(row); above >= 0 && shown < viewHeight;
       --above) {
    fitter.Fit(*grid_, above);
    shown += grid_->rowHeight(above);
  }
  for (int below = row + 1, shown = grid_->rowHeight(row);
       below < model_->rowCount() && shown < viewHeight; ++below) {
    fitter.Fit(*grid_, below);
    shown += grid_->rowHeight(below);
  }
  // The scroll range follows the new heights only once the grid lays itself out.
  grid_->doItemsLayout();
  fittingRows_ = false;
}

void TDBListView::RefreshView() {
  FillGrid();
  UpdateStatusBar();
}

void TDBListView::ShowModified() {
  if (Database) SetStatusText(Database->IsModified() ? CORVELLA_TEXT("Core", "Modified") : "", 1);
}

void TDBListView::UpdateStatusBar() {
  if (!Database) return;
  ShowModified();
  const MasterRecord& master = Database->Master();
  bool filtered = master.filters[0].active || master.filters[1].active;
  bool linked = ParentSlot != -1;
  SetStatusText(linked && filtered ? CORVELLA_TEXT("Core", "Link+Filter")
                : filtered         ? CORVELLA_TEXT("Core", "Filtered")
                : linked           ? CORVELLA_TEXT("Core", "Linked")
                                   : "",
                2);
  // Spaced apart while the filter bar narrows the grid ("12 / 36").
  SetStatusText(
      TextPattern::Stored(std::to_string(RowRecords.size()) + (IsNarrowedByWords() ? " / " : "/") +
                          std::to_string(Database->GetRecordCount())),
      3);
  // Save is the active window's: a window refilled behind it leaves Save alone.
  if (host_ && IsActiveWindow()) host_->EnableSave(Database->IsModified());
  setWindowTitle(QtText::ToQt(Database->GetDatabaseName()));
}

bool TDBListView::QueryCloseDatabase() {
  if (!Database) return true;
  // Another window keeps a shared database: this one stores its editor and lets go without
  // asking or saving.
  const bool shared = host_ && host_->IsOnlyUserOfDatabase(Database.get(), Slot) == 0;
  if (shared && Editor) Editor->CollectAndCommit();
  if (!shared) {
    // The editor is stored only once the answer says the database is saved: after Cancel
    // it is exactly as it was, its own Cancel still dropping what was typed.
    switch (AskCloseQuestion(Editor && Editor->WouldStoreChanges())) {
      case CloseAnswer::Cancel:
        return false;
      case CloseAnswer::Save:
        if (Editor) Editor->CollectAndCommit();
        if (!SaveBeforeClose()) return false;
        break;
      case CloseAnswer::Discard:
      case CloseAnswer::NoQuestion:
        break;
    }
  }
  ReleaseDatabase();
  return true;
}

TDBListView::CloseAnswer TDBListView::AskCloseQuestion(bool pendingEdits) {
  if (!Database || !Database->IsLoaded() || (!Database->IsModified() && !pendingEdits)) {
    return CloseAnswer::NoQuestion;
  }
  // A database the program could not keep whole is never saved over its file: asked about.
  if (host_ && host_->AutoSaveFiles() && Database->LeftOutRecords() == 0) return CloseAnswer::Save;
  switch (Prompts().AskQuestion(
      TextPattern::Fill(CORVELLA_TEXT("Core",
                                      "This Database (%1) has either been modified, "
                                      "recalculated, resorted, or navigated.  Would "
                                      "you like to save these changes?"),
                        {TextPattern::Stored(Database->GetDatabaseName())}),
      CORVELLA_TEXT("Core", "QUESTION"), QuestionButtons::YesNoCancel, MessageIcon::Question)) {
    case Answer::Yes:
      return CloseAnswer::Save;
    case Answer::No:
      return CloseAnswer::Discard;
    default:
      return CloseAnswer::Cancel;
  }
}

bool TDBListView::SaveBeforeClose() {
  return host_ && host_->SaveDatabase(*this, ListViewHost::SavePurpose::Closing);
}

void TDBListView::ReleaseDatabase() {
  // Its values were stored when the answer was to save, or they are dropped with the rest.
  if (Editor) Editor->CancelButtonClick();
  if (Database) {
    const bool last = !host_ || host_->IsOnlyUserOfDatabase(Database.get(), Slot) == 1;
    if (last && Database->IsLoaded()) {
      Database->Clear();
      Database->SetLoaded(false);
    }
    // A shared database stays with the other windows, which must not inherit this window's
    // link restriction or filter bar with the slot.
    Database->SetLinkRestriction(Slot, std::nullopt);
    Database->ForgetViewWords(Slot);
    DetachFromDatabase();
  }
  filterBar_->Forget();
  // The form searches this window's database.
  delete replaceForm_;
  // The grid's model points into the database; it lets go first.
  RowRecords.clear();
  model_->Reset(nullptr, {});
  Database.reset();
  FileName.clear();
  SetStatusText("", 0);
  SetStatusText("", 4);
  DisableButtons();
}

void TDBListView::closeEvent(QCloseEvent* event) {
  if (!QueryCloseDatabase()) {
    event->ignore();
    return;
  }
  if (host_) {
    host_->ClearSlot(Slot);
    host_->UpdateDatabaseActions();
    // The slot may be reused before this window is deleted; it is no longer ours to clear.
    host_ = nullptr;
  }
  event->accept();
}

void TDBListView::EditCurrentRecord() {
  const QModelIndex current = grid_->currentIndex();
  if (current.isValid()) GridClickCell(current.row() + 1, current.column());
}

void TDBListView::DeleteCurrentRecord() {
  if (!Database || !Database->IsLoaded()) return;
  // With the editor a row opened, the grid's row is the editor's record: its own Delete.
  if (Editor) {
    Editor->ShowInFront();
    Editor->DeleteClick();
    return;
  }
  const QModelIndex current = grid_->currentIndex();
  if (!current.isValid() || current.row() >= static_cast<int>(RowRecords.size())) return;
  const int record = RowRecords[static_cast<std::size_t>(current.row())];
  RecordDeletion::DeleteOne(*this, Database->RecordKeyAt(record), record, Prompts());
}

bool TDBListView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && event->type() == QEvent::KeyPress) {
    // Enter on a row does what a click on it does.
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        grid_->currentIndex().isValid()) {
      EditCurrentRecord();
      return true;
    }
    // The Menu key and Shift+F10 do what a click on the current column's heading does.
    if ((key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier) ||
        (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
      ShowColumnMenuBelow(grid_->currentIndex().column());
      return true;
    }
  }
  // The desktop's own request for a context menu: from the keyboard in the grid, or on a
  // heading.
  if (event->type() == QEvent::ContextMenu) {
    auto* request = static_cast<QContextMenuEvent*>(event);
    QHeaderView* header = grid_->horizontalHeader();
    if (watched == grid_ && request->reason() == QContextMenuEvent::Keyboard) {
      ShowColumnMenuBelow(grid_->currentIndex().column());
      return true;
    }
    if (watched == header->viewport()) {
      ShowColumnMenuBelow(request->reason() == QContextMenuEvent::Mouse
                              ? header->logicalIndexAt(request->pos())
                              : grid_->currentIndex().column());
      return true;
    }
  }
  if (watched == grid_->viewport() && event->type() == QEvent::Resize) FitRowsInView();
  if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) mouse_ = mouse->position().toPoint();
  }
  if (watched == grid_->horizontalHeader()->viewport() &&
      event->type() == QEvent::MouseButtonRelease && resizedColumn_ >= 0) {
    // The drag's last move has already set the width.
    const int column = resizedColumn_;
    resizedColumn_ = -1;
    GridEndColumnSize(column, grid_->horizontalHeader()->sectionSize(column));
  }
  return QWidget::eventFilter(watched, event);
}

void TDBListView::Activated() {
  if (!Database) return;
  if (host_) host_->EnableSave(Database->IsModified());
  AttachToDatabase();
  if (NeedsRebuild) {
    RebuildVisibleList();
    Database->RequestRecalculation(0, 1);
    NeedsRebuild = false;
  }
  if (NeedsRefill) {
    // A grid that caught up with every change stays where it is: refilled here it would
    // scroll to the current record under the pointer of the click that activated it, and
    // that click would open another record than the one it was aimed at.
    if (Database->Revision() != shownRevision_) FillGrid();
    UpdateStatusBar();
    NeedsRefill = false;
  }
}

void TDBListView::ParentClosed() {
  ParentSlot = -1;
  if (!Database) return;
  Database->SetLinkRestriction(Slot, std::nullopt);
  if (Database->GetVisibleList() == &RowRecords) AttachToDatabase();
  // The list was built with the link's restriction.
  listRevision_ = ~std::uint64_t{0};
  FillGrid();
}

void TDBListView::DatabaseChanged() {
  if (catchUpQueued_) return;
  catchUpQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        catchUpQueued_ = false;
        CatchUp();
      },
      Qt::QueuedConnection);
}

void TDBListView::CatchUp() {
  if (!Database || !Database->IsLoaded() || Database->Revision() == shownRevision_) return;
  FillGrid();
}

bool TDBListView::ShowRecord(int record, int field) {
  auto found = std::find(RowRecords.begin(), RowRecords.end(), record);
  int row = found == RowRecords.end() ? -1 : static_cast<int>(found - RowRecords.begin());
  if (row < 0) return false;
  int column = field >= 0 ? ColumnOfField(field) : -1;
  QModelIndex index = model_->index(row, column >= 0 ? column : 0);
  FitRowsAround(row);
  grid_->scrollTo(index);
  // Directly on the selection: a held modifier key must not extend it.
  grid_->selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  return true;
}

bool TDBListView::IsActiveWindow() const {
  auto* window = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (!window) return true;  // a window of its own (tests)
  return window->mdiArea() && window->mdiArea()->activeSubWindow() == window;
}

void TDBListView::ActivateWindow() {
  if (auto* window = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    if (window->isMinimized()) window->showNormal();
    if (QMdiArea* area = window->mdiArea()) area->setActiveSubWindow(window);
  }
  FocusGrid();
}

void TDBListView::FocusGrid() {
  // A window in the background never takes the keyboard from the one in front.
  if (!IsActiveWindow()) return;
  const QModelIndex current = grid_->currentIndex();
  if (Database && !RowRecords.empty() &&
      !(current.isValid() && grid_->selectionModel()->isRowSelected(current.row(), {}))) {
    // The row of the current record, else the first one.
    ShowCurrentRecord();
    if (!grid_->currentIndex().isValid()) ShowRecord(RowRecords.front());
  }
  grid_->setFocus(Qt::OtherFocusReason);
}

void TDBListView::CurrentRowChanged(const QModelIndex& current) {
  const int record = model_->RecordOfRow(current.row());
  if (filling_ || !Database || record < 0) return;
  Database->SetCurrentRecord(record);
  // The grid makes a cell current without selecting it when it gets the focus.
  if (!grid_->selectionModel()->hasSelection()) {
    grid_->selectionModel()->select(
        current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
}

void TDBListView::CopySelectedRows() {
  std::vector<int> rows;
  for (const QModelIndex& index : grid_->selectionModel()->selectedRows()) {
    rows.push_back(index.row());
  }
  if (rows.empty()) return;
  std::sort(rows.begin(), rows.end());
  // Both forms, so that a spreadsheet takes one cell per value whichever it reads.
  auto* both = new QMimeData;
  both->setText(model_->RowsAsText(rows));
  both->setHtml(model_->RowsAsHtml(rows));
  QGuiApplication::clipboard()->setMimeData(both);
}

// ---- Buttons ------------------------------------------------------------------------

void TDBListView::DoneClick() {
  if (!host_) return;
  const LinkRequestEntry* parent = host_->LinkRequestTables().Entry(ParentSlot);
  if (parent && parent->state == LinkRequestEntry::kPick) {
    host_->LinkRequestTables().AbandonPick(*host_, *this);
    return;
  }
  host_->CloseListView(*this);
}

void TDBListView::NewRecordClick() {
  if (!Database || !Database->IsLoaded()) return;
  if (DatabaseSecurity::CheckAccess(*Database, AccessAction::AddRecords, true) !=
      DatabaseSecurity::kAllowed) {
    return;
  }
  CurrentRecord = CorvellaPDB::kNewRecord;
  EditingNew = true;
  OpenEditor();
}

void TDBListView::OpenEditor() {
  if (!Database) return;
  if (Editor) {
    // What the open editor holds is stored first, as closing it would store it.  Storing
    // may move records; the record chosen is found again by its key.
    const bool chosenNew = EditingNew;
    const int chosen = CurrentRecord;
    const std::uint32_t chosenKey = chosenNew ? 0 : Database->RecordKeyAt(chosen);
    Editor->CollectAndCommit();
    EditingNew = chosenNew;
    CurrentRecord =
        chosenNew ? CorvellaPDB::kNewRecord : Database->IndexOfRecordKey(chosenKey, chosen);
    if (!chosenNew && CurrentRecord < 0) return;
    Editor->Reinitialise();
    return;
  }
  Editor = new TEditRecord(*this, Prompts());
  if (host_) {
    host_->ShowEditor(*Editor);
  } else {
    Editor->show();
  }
}

TPopupListForm& TDBListView::PopupPicker() {
  if (host_) return host_->PopupPicker();
  // A window without a frame (tests) keeps a picker of its own.
  if (!ownPicker_) ownPicker_ = new TPopupListForm(this);
  return *ownPicker_;
}

// ---- Grid ---------------------------------------------------------------------------

void TDBListView::GridClickCell(int row, int column) {
  if (!Database) return;
  if (!ClickEnabled) {
    // The editor a row click opened keeps its record until it closes: the grid shows that
    // record again and the editor comes back in front, where the edit is.
    if (Editor) Editor->ShowInFront();
    return;
  }
  int rowCount = static_cast<int>(RowRecords.size());
  if (row == 0) {
    if (rowCount <= 1) {
      SelectedField = FieldOfColumn(column);
      ShowColumnMenu();
    }
    return;
  }
  if (row < 1 || row > rowCount) return;
  const int record = RowRecords[row - 1];
  MakeCurrent(record);
  if (!grid_->selectionModel()->isRowSelected(row - 1, {})) ShowRecord(record);
  // A window opened for its parent's editor may complete that editor's request instead.
  const LinkRequestEntry* parent = host_ ? host_->LinkRequestTables().Entry(ParentSlot) : nullptr;
  if (parent && parent->state == LinkRequestEntry::kPick) {
    host_->LinkRequestTables().CompletePick(*host_, *this, record);
    return;
  }
  if (parent && parent->state == LinkRequestEntry::kReassign &&
      Prompts().AskQuestion(
          CORVELLA_TEXT("Core", "Would you like to reassign the linked record to this record?"),
          CORVELLA_TEXT("Core", "QUESTION"), QuestionButtons::YesNo,
          MessageIcon::Question) == Answer::Yes) {
    host_->LinkRequestTables().CompleteReassign(*host_, *this, record);
    return;
  }
  // "View Records Only" opens the editor too; it cannot store.
  if (DatabaseSecurity::CheckAccess(*Database, AccessAction::EditRecords, true) ==
      DatabaseSecurity::kRefused) {
    return;
  }
  EditingNew = false;
  ClickEnabled = false;
  OpenEditor();
}

void TDBListView::GridCanSort(int column) {
  SelectedField = FieldOfColumn(column);
  ShowColumnMenu();
}

void TDBListView::ShowColumnMenu() {
  if (SelectedField < 0 || !Database) return;
  ColumnMenu()->popup(grid_->mapToGlobal(mouse_));
}

void TDBListView::ShowColumnMenuBelow(int column) {
  if (column < 0 || !Database) return;
  SelectedField = FieldOfColumn(column);
  const QHeaderView* header = grid_->horizontalHeader();
  const QPoint below(std::max(header->sectionViewportPosition(column), 0), header->height());
  if (SelectedField >= 0) ColumnMenu()->popup(header->viewport()->mapToGlobal(below));
}

void TDBListView::GridEndColumnSize(int column, int newWidth) {
  int field = FieldOfColumn(column);
  if (!Database || field < 0) return;
  {
    const ChangeStep step(*Database, CORVELLA_TEXT("Core", "Column Width"));
    Database->Field(field).pixelsShown = static_cast<std::uint16_t>(std::max(newWidth, 0) / 2);
    Database->SetModified(true);
  }
  ResizeRows();
  UpdateStatusBar();
}

// ---- Column menu --------------------------------------------------------------------

void TDBListView::FieldPropertiesClick() {
  const GridKeepsKeyboard keyboard(*this);
  if (!Database || SelectedField < 0 || SelectedField >= kFieldSlots) return;
  if (DatabaseSecurity::CheckAccess(*Database, AccessAction::DBProperties, true) ==
      DatabaseSecurity::kRefused) {
    return;
  }
  TEditFieldForm form(Prompts(), this);
  form.runDialog = runDialog;
  form.LoadField(Database->Master(), SelectedField, *Database);
  form.ShowTypeControls();
  if (runDialog(form) != QDialog::Accepted) return;
  // The open editors hold values in the old layout: they are stored before the records
  // are converted (steps of their own), and reloaded after.
  if (host_) host_->StoreEditorsOf(Database.get());
  FieldApplied applied = FieldApplied::Unchanged;
  {
    const ChangeStep step(*Database, CORVELLA_TEXT("Core", "Field Properties"),
                          AccessAction::DBProperties);
    applied = form.ApplyField();
    if (applied == FieldApplied::Unchanged) return;
    if (applied != FieldApplied::Cancelled) Database->SetModified(true);
  }
  // A changed type may let other records pass the filters.
  RebuildVisibleList();
  if (host_) {
    host_->RefreshWindowsOf(Database.get());
  } else {
    FillGrid();
  }
  if (applied == FieldApplied::Cancelled) SetStatusText(CORVELLA_TEXT("Core", "Cancelled"), 0);
}

void TDBListView::RunReportClick() {
  const GridKeepsKeyboard keyboard(*this);
  if (!Database || SelectedField < 0 || SelectedField >= kFieldSlots) return;
  if (!FieldReport::CanReportOn(Database->Field(SelectedField).type)) {
    Prompts().ShowMessage(FieldReport::kWrongTypeMessage, CORVELLA_TEXT("Core", "ERROR"),
                          MessageIcon::Warning);
    return;
  }
  // The report covers the records in this window's view.
  AttachToDatabase();
  FieldReportDialogs reports(*Database, Prompts(), runDialog, this);
  reports.RunFrom(SelectedField);
}

void TDBListView::HideFieldClick() {
  const GridKeepsKeyboard keyboard(*this);
  if (!Database || SelectedField < 0 || SelectedField >= kFieldSlots) return;
  if (Database->Field(SelectedField).type == FieldType::Image) {
    Prompts().ShowMessage(
        CORVELLA_TEXT("Core", "Sorry, Image fields cannot currently be hidden from the list view."),
        CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Warning);
    return;
  }
  {
    const ChangeStep step(*Database, CORVELLA_TEXT("Core", "Hide Field"));
    Database->Field(SelectedField).pixelsShown = 0;
    Database->SetModified(true);
  }
  FillGrid();
}

}  // namespace corvella
