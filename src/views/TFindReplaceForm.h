#pragma once
// "Find and Replace": finds a text in the records' text values (one field or every text
// field, TextReplacement) and replaces it, one value at a time or everywhere, in the records
// the window shows or in all records.  A window of its own beside the list view that opened
// it, so that the grid shows each value found; each Replace and Replace All is one step
// that Undo takes back, checked against the Edit Records right.

#include <QDialog>
#include <cstdint>

#include "engine/TextReplacement.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace corvella {

class TDBListView;
class UserPrompts;

class TFindReplaceForm : public QDialog {
  Q_OBJECT
 public:
  TFindReplaceForm(TDBListView& view, UserPrompts& prompts);

  // Shows the form in front with the cursor in its Find box (the fields listed anew).
  void Open();

  void FindNextClick();
  void ReplaceClick();
  void ReplaceAllClick();

  QLineEdit* FindText() const { return find_; }
  QLineEdit* ReplaceText() const { return replace_; }
  QComboBox* Field() const { return field_; }
  QCheckBox* MatchCase() const { return matchCase_; }
  QCheckBox* WholeValue() const { return wholeValue_; }
  QRadioButton* RecordsShown() const { return shown_; }
  QRadioButton* AllRecords() const { return all_; }
  QLabel* Outcome() const { return outcome_; }
  QPushButton* Button(const char* objectName) const;

 protected:
  void showEvent(QShowEvent* event) override;
  // Closed, it leaves the keyboard to the grid, where the values found were shown.
  void hideEvent(QHideEvent* event) override;

 private:
  void ListFields();
  ReplaceRequest Request() const;
  // The records searched, in list order.
  std::vector<int> Records() const;
  // Stores what the editors on the database hold, and checks the Edit Records right.
  bool MayReplace();
  // After values changed: the windows on the database show them.
  void ShowChanges();
  void ShowFoundPlace(ReplacePlace place);
  void TellRefusals(const std::vector<ReplaceRefusal>& refusals);
  // The place found last (found again by its record's key), or none.
  ReplacePlace FoundPlace() const;
  void UpdateButtons();

  TDBListView& view_;
  UserPrompts& prompts_;
  QLineEdit* find_;
  QLineEdit* replace_;
  QComboBox* field_;
  QCheckBox* matchCase_;
  QCheckBox* wholeValue_;
  QRadioButton* shown_;
  QRadioButton* all_;
  QLabel* outcome_;
  std::vector<QPushButton*> buttons_;
  std::uint32_t foundKey_ = 0;
  int foundSlot_ = -1;
};

}  // namespace corvella
