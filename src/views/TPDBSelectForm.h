#pragma once
// "Select a Corvella Database File": lists the databases in a handheld user's database
// folder, sorted by a column the person clicks, and returns the one chosen, or a file
// picked with "&Browse Files".

#include <QDialog>
#include <string>
#include <vector>

#include "engine/FormatSettings.h"
#include "engine/UserPrompts.h"
#include "handheld/AllUserData.h"
#include "handheld/PdbFolderListing.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace corvella {

class TPDBSelectForm : public QDialog {
  Q_OBJECT
 public:
  // users must outlive the form.  previousFile presets the file dialog of "&Browse Files".
  TPDBSelectForm(const AllUserData& users, UserPrompts& prompts, const FormatSettings& formats,
                 const std::string& previousFile, QWidget* parent = nullptr);

  // Chooses the first user when none is chosen and lists the chosen user's databases.
  void FormActivate();
  // Lists the databases of the chosen user.
  void ListDatabases();
  // Sorts by the column; the sort column again reverses the direction.
  void GridClickHeader(int column);
  void SelectPDBClick();
  void GridDoubleClick(int row);
  void BrowseFilesClick();

  // The result: the file and the chosen user's list text ("" for a browsed file).
  const std::string& ChosenFile() const { return chosenFile_; }
  const std::string& ChosenUserText() const { return chosenUserText_; }
  const std::vector<PdbFolderEntry>& Entries() const { return entries_; }
  int SortColumn() const { return sortColumn_; }
  bool SortAscending() const { return sortAscending_; }

  QComboBox* UsersList;
  QTableWidget* Grid;
  QLabel* Status;
  QPushButton* SelectPDB;
  QPushButton* BrowseFiles;
  QPushButton* Cancel;

 private:
  void FillGrid();
  void Choose(int row);

  const AllUserData& users_;
  UserPrompts& prompts_;
  const FormatSettings& formats_;
  std::string previousFile_;
  std::vector<PdbFolderEntry> entries_;
  int sortColumn_ = PdbFolderListing::kDatabaseName;
  bool sortAscending_ = true;
  std::string chosenFile_;
  std::string chosenUserText_;
};

}  // namespace corvella
