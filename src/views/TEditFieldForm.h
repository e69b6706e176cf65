#pragma once
// "Edit Field": the definition of one of the 30 field slots: name, type, the options the
// type uses and, for a Calculated field, its formula.  It edits either the database's own
// settings (the list view's column menu) or the properties dialog's working copy.  When the
// type changes in a database that holds records, ApplyField keeps, converts or (after a
// question) gives up the stored values.

#include <QDialog>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/FieldType.h"
#include "exchange/FieldDefinitionChange.h"
#include "exchange/FieldEntries.h"
#include "views/DialogRunner.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvella {

class CorvellaPDB;
struct MasterRecord;
class UserPrompts;

class TEditFieldForm : public QDialog {
  Q_OBJECT
 public:
  // Chooses a database file for "Other Database Name"; nothing when cancelled.
  using DatabaseChooser = std::function<std::optional<std::string>()>;

  TEditFieldForm(UserPrompts& prompts, QWidget* parent = nullptr);

  // Fills the controls from the slot of settings; call ShowTypeControls afterwards.
  void LoadField(MasterRecord& settings, int slot, CorvellaPDB& database);
  // Shows the controls of the selected type and applies the side effects of a change.
  void ShowTypeControls();
  // What the controls hold.
  FieldEntries Entries() const;
  // Writes the definition (and converts the records when the type change needs it).
  FieldApplied ApplyField();

  // ---- Event handlers -----------------------------------------------------------------
  void FieldTypesListChange();
  void Value1Change();
  void Value2Change();
  void EditPopupsButtonClick();
  void BrowseOtherDatabaseButtonClick();
  void OKClick();
  void CancelClick();

  // Runs the popup list editor; tests put in their own.
  DialogRunner runDialog;
  // When set (handheld users are known), the database browser chooses the other database
  // instead of the file dialog.
  static DatabaseChooser& DatabaseBrowser();

  // ---- State, as loaded and changed ----------------------------------------------------
  FieldType ShownType = FieldType::NotUsed;
  int DefaultItem = -1;
  int FieldSlot = 0;

  // ---- Controls, for tests ------------------------------------------------------------
  QLineEdit* FieldName;
  QComboBox* FieldTypesList;
  QCheckBox* Visible;
  QCheckBox* Export;
  QLineEdit* PixelsShown;
  QLineEdit* MaxCharacters;
  QComboBox* DecimalPlaces;
  QComboBox* DefaultValue;
  QComboBox* DateBehavior;
  QComboBox* TimeBehavior;
  QLineEdit* OtherDatabase;
  QPushButton* BrowseOtherDatabaseButton;
  QLineEdit* OtherFieldNumber;
  QComboBox* ShowValueFrom;
  QLineEdit* Group;
  QCheckBox* PopupsAppend;
  QPushButton* EditPopupsButton;
  QComboBox* Value1;
  QComboBox* Value2;
  QComboBox* Operation;
  QComboBox* ResultFormat;
  QLineEdit* Operand1;
  QLineEdit* Operand2;
  QCheckBox* PrevRecord1;
  QCheckBox* PrevRecord2;
  QPushButton* OK;
  QPushButton* Cancel;
  // The label in front of a control (null for check boxes and buttons).
  QLabel* LabelOf(QWidget* control) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* AddLabel(const QString& text, QWidget* control);
  void Show(QWidget* control, bool shown);
  void FillDefaultValues();
  void UpdateOperand(QComboBox* value, QLineEdit* constant, QCheckBox* previous);
  FieldType SelectedType() const;

  UserPrompts& prompts_;
  MasterRecord* settings_ = nullptr;
  CorvellaPDB* database_ = nullptr;
  std::map<QWidget*, QLabel*> labels_;
  QLabel* behaviourLabel_;
};

}  // namespace corvella
