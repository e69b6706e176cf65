#include "views/TPDBSelectForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "engine/TranslatableText.h"
#include "views/QtPath.h"
#include "views/QtText.h"

namespace corvella {

namespace {

// The header is the untranslated text; the constructor passes it through tr, as no translation may
// be loaded yet when this table is initialised.
struct ColumnTitle {
  const char* header;
  int width;
};
// The order must match the cells built in FillGrid and the column numbers that
// PdbFolderListing::Sort takes, since a clicked column is passed to it unchanged.
const ColumnTitle kColumns[] = {
    {QT_TRANSLATE_NOOP("corvella::TPDBSelectForm", "Database Name"), 100},
    {QT_TRANSLATE_NOOP("corvella::TPDBSelectForm", "# Records"), 65},
    {QT_TRANSLATE_NOOP("corvella::TPDBSelectForm", "Last Modified"), 100},
    {QT_TRANSLATE_NOOP("corvella::TPDBSelectForm", "File Name"), 170},
    {QT_TRANSLATE_NOOP("corvella::TPDBSelectForm", "File Size"), 55},
};

}  // namespace

TPDBSelectForm::TPDBSelectForm(const AllUserData& users, UserPrompts& prompts,
                               const FormatSettings& formats, const std::string& previousFile,
                               QWidget* parent)
    : QDialog(parent),
      users_(users),
      prompts_(prompts),
      formats_(formats),
      previousFile_(previousFile) {
  setObjectName("TPDBSelectForm");
  setWindowTitle(tr("Select a Corvella Database File"));
  UsersList = new QComboBox(this);
  UsersList->setObjectName("UsersList");
  for (int i = 0; i < users.GetNumUsers(); ++i) {
    UsersList->addItem(QtText::ToQt(users.GetUserListText(i)));
  }
  // Adding the first item to an empty combo box selects it. Clearing that lets FormActivate tell a
  // user chosen beforehand from none chosen.
  UsersList->setCurrentIndex(-1);

  Grid = new QTableWidget(0, static_cast<int>(std::size(kColumns)), this);
  Grid->setObjectName("Grid");
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->verticalHeader()->hide();
  for (int column = 0; column < Grid->columnCount(); ++column) {
    Grid->setHorizontalHeaderItem(column, new QTableWidgetItem(tr(kColumns[column].header)));
    // These are starting widths; FillGrid fits the columns to their contents.
    Grid->setColumnWidth(column, kColumns[column].width);
  }
  // Only the arrow is switched on, not the table's own sorting, which would move rows without
  // moving entries_ and make Choose return the wrong file.
  Grid->horizontalHeader()->setSortIndicatorShown(true);
  Grid->horizontalHeader()->setSectionsClickable(true);
  Status = new QLabel(this);
  Status->setObjectName("Status");

  SelectPDB = new QPushButton(tr("&Select PDB"), this);
  SelectPDB->setObjectName("SelectPDB");
  SelectPDB->setDefault(true);
  BrowseFiles = new QPushButton(tr("&Browse Files"), this);
  BrowseFiles->setObjectName("BrowseFiles");
  Cancel = new QPushButton(tr("&Cancel"), this);
  Cancel->setObjectName("Cancel");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BrowseFiles);
  buttons->addStretch(1);
  buttons->addWidget(SelectPDB);
  buttons->addWidget(Cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(UsersList);
  layout->addWidget(Grid, 1);
  layout->addWidget(Status);
  layout->addLayout(buttons);
  resize(620, 360);

  // activated comes only from the person's choice, not from setCurrentIndex, so FormActivate has
  // to list the databases itself and they are not listed twice.
  connect(UsersList, &QComboBox::activated, this, [this] { ListDatabases(); });
  connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
          &TPDBSelectForm::GridClickHeader);
  connect(Grid, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { GridDoubleClick(row); });
  connect(SelectPDB, &QPushButton::clicked, this, &TPDBSelectForm::SelectPDBClick);
  connect(BrowseFiles, &QPushButton::clicked, this, &TPDBSelectForm::BrowseFilesClick);
  // Clears the result so that a form used again does not still hold an earlier choice.
  connect(Cancel, &QPushButton::clicked, this, [this] {
    chosenFile_.clear();
    chosenUserText_.clear();
    reject();
  });
}

// Without any users nothing is listed and the focus stays where it was.
void TPDBSelectForm::FormActivate() {
  if (UsersList->currentIndex() < 0 && UsersList->count() > 0) UsersList->setCurrentIndex(0);
  if (UsersList->currentIndex() >= 0) {
    ListDatabases();
    Grid->setFocus();
  }
}

// Needs a current user, as its index goes straight to GetDatabaseFolder; FormActivate checks for
// one first. The sort column and direction carry over from the previous user's list.
void TPDBSelectForm::ListDatabases() {
  Status->setText(tr("Please Wait- Clearing List..."));
  entries_.clear();
  Grid->setRowCount(0);
  Status->setText(tr("Searching for Corvella databases..."));
  entries_ = PdbFolderListing::List(users_.GetDatabaseFolder(UsersList->currentIndex()), formats_);
  if (entries_.empty()) {
    Status->setText(tr("No Corvella databases found"));
  } else {
    Status->setText(tr("%1 Corvella databases found").arg(entries_.size()));
  }
  PdbFolderListing::Sort(entries_, sortColumn_, sortAscending_, formats_);
  FillGrid();
}

void TPDBSelectForm::FillGrid() {
  // Without entries one empty row stays, which cannot be chosen.
  Grid->setRowCount(std::max<int>(1, static_cast<int>(entries_.size())));
  Grid->clearContents();
  for (int row = 0; row < static_cast<int>(entries_.size()); ++row) {
    const PdbFolderEntry& entry = entries_[static_cast<std::size_t>(row)];
    const QString cells[] = {QtText::ToQt(entry.databaseName), QString::number(entry.records),
                             QtText::ToQt(entry.lastModified), QtPath::ToQt(entry.fileName),
                             QString::number(entry.fileSize)};
    for (int column = 0; column < Grid->columnCount(); ++column) {
      Grid->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
  }
  Grid->horizontalHeader()->setSortIndicator(
      sortColumn_, sortAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
  Grid->resizeColumnsToContents();
}

// A new column starts ascending. Sorted ascending by column 0, a click on 0 gives descending, then
// a click on 3 gives ascending by 3, and another on 3 descending.
void TPDBSelectForm::GridClickHeader(int column) {
  if (column < 0 || column >= Grid->columnCount()) return;
  sortAscending_ = column == sortColumn_ ? !sortAscending_ : true;
  sortColumn_ = column;
  PdbFolderListing::Sort(entries_, sortColumn_, sortAscending_, formats_);
  FillGrid();
}

// Rows without an entry are ignored and the form stays open. That covers -1, which currentRow
// gives when no cell is current, and row 0 of an empty list, where 0 >= 0 holds.
void TPDBSelectForm::Choose(int row) {
  if (row < 0 || row >= static_cast<int>(entries_.size())) return;
  chosenFile_ = entries_[static_cast<std::size_t>(row)].fileName;
  chosenUserText_ = users_.GetUserListText(UsersList->currentIndex());
  accept();
}

void TPDBSelectForm::SelectPDBClick() {
  Choose(Grid->currentRow());
}

void TPDBSelectForm::GridDoubleClick(int row) {
  Choose(row);
}

void TPDBSelectForm::BrowseFilesClick() {
  FileDialogRequest request;
  request.mode = FileDialogRequest::Mode::Open;
  request.title = CORVELLA_TEXT("Core", "Open Database");
  request.filter = CORVELLA_TEXT("Core", "PDB Files (*.PDB)|*.PDB|All Files (*.*)|*.*");
  request.defaultExtension = "PDB";
  request.presetName = previousFile_;
  std::optional<std::string> chosen = prompts_.ChooseFile(request);
  // Cancelling returns to the form with its list and result untouched.
  if (!chosen || chosen->empty()) return;
  chosenFile_ = *chosen;
  // A browsed file is not tied to the user in the combo box, so no user text may remain from an
  // earlier choice.
  chosenUserText_.clear();
  accept();
}

}  // namespace corvella
