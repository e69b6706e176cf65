#pragma once
// "Edit Database Properties": the name of a database, its two handheld settings, security,
// author and comments, field definitions and field order.  It works on a working copy of
// the database's settings, which the opener takes on OK.  A field change, once applied,
// reaches the database at once with the whole working copy; after one that converted the
// stored records the dialog can no longer be cancelled.

#include <QDialog>
#include <string>

#include "engine/MasterRecord.h"
#include "views/DialogRunner.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvella {

class CorvellaPDB;
class UserPrompts;

class TDBProperties : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kMaxName = 19;

  TDBProperties(UserPrompts& prompts, QWidget* parent = nullptr);

  void LoadProperties(const MasterRecord& settings, const std::string& name, CorvellaPDB& database);

  // ---- Event handlers -----------------------------------------------------------------
  void OKClick();
  void CancelClick();
  void AuthorClick();
  void SecurityClick();
  void EditFieldOrderButtonClick();
  void EditFieldsListClick(int slot);

  // Runs the sub-dialogs; the opener sets it to its own runner.
  DialogRunner runDialog;

  MasterRecord WorkingCopy;
  std::string DatabaseNameText;
  // A field change reached the database (it stays, whatever the dialog ends with).
  bool FieldsChanged = false;

  QLineEdit* DatabaseName;
  QCheckBox* GlobalFind;
  QCheckBox* BackupDatabase;
  QPushButton* Security;
  QPushButton* Author;
  QListWidget* EditFieldsList;
  QPushButton* EditFieldOrderButton;
  QPushButton* OK;
  QPushButton* Cancel;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillFieldsList();

  UserPrompts& prompts_;
  CorvellaPDB* database_ = nullptr;
};

}  // namespace corvella
