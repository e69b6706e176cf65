#pragma once
// "Edit Record": one record of a list view's database as a column of labelled controls,
// one per field shown in the edit screen, built from the field definitions.  Values move
// into the owner's edit buffer as each control is left or changed; the record is stored
// through the engine on OK, New, previous/next, Copy Record To New and before a link is
// followed.  The window is a child of the frame owned by its list view, which has at most
// one; stepping to a record with the same field layout reuses the controls.

#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/PopupComboTexts.h"
#include "engine/EditBuffer.h"
#include "engine/FieldType.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;

namespace corvella {

class CorvellaPDB;
class DateTimePicker;
class EditBuffer;
class FieldTextBox;
class ImageSurface;
class TDBListView;
class UserPrompts;

class TEditRecord : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kPositions = kFieldSlots;
  static constexpr int kDefaultWidth = 520;
  static constexpr int kDefaultHeight = 480;
  static constexpr const char* kTitle = QT_TRANSLATE_NOOP("corvella::TEditRecord", "Edit Record");
  // The caption while the database lets its records be viewed only.
  static constexpr const char* kViewOnlyTitle =
      QT_TRANSLATE_NOOP("corvella::TEditRecord", "Edit Record (View Records Only: no changes)");

  // Builds the controls for the owner's record (EditingNew, CurrentRecord) at once.
  TEditRecord(TDBListView& owner, UserPrompts& prompts, QWidget* parent = nullptr);
  ~TEditRecord() override;

  // ---- Members ------------------------------------------------------------------------
  int FirstInputPosition = -1;
  // The record this editor shows: its key is its identity, whatever others do to the
  // order meanwhile; RecordIndex is where it was last seen (see StoredIndex).  A new record
  // has no key until it is stored.
  int RecordIndex = 0;
  std::uint32_t RecordKey = 0;
  bool IsNew = false;
  // Control tables by display position (the field's place in the field order).
  std::array<QAbstractButton*, kPositions> PopupButtons{};
  std::array<QLabel*, kPositions> NameLabels{};
  std::array<QLabel*, kPositions> ValueLabels{};
  std::array<QLineEdit*, kPositions> NumberEdits{};
  std::array<QComboBox*, kPositions> PopupCombos{};
  std::array<QCheckBox*, kPositions> CheckBoxes{};
  std::array<DateTimePicker*, kPositions> DateTimePickers{};
  std::array<int, kPositions> PickerHours{};
  std::array<int, kPositions> PickerMinutes{};
  std::array<int, kPositions> PickerSeconds{};
  std::array<ImageSurface*, kPositions> Images{};
  ImageSurface* ImageMenuTarget = nullptr;
  std::array<FieldTextBox*, kPositions> TextMemos{};
  // The drop-down texts of each Pop-Up field, by field slot.
  std::array<PopupComboTexts, kFieldSlots> PopupTexts{};
  int DateMenuTarget = -1;
  int TimeMenuTarget = -1;
  int FittedClientHeight = -1;

  // ---- Operations ---------------------------------------------------------------------
  void Reinitialise();
  // The record this editor holds once more (found by its key, or new), with the controls
  // of the fields as they are now and the values a finished link request brings.
  void ReloadRecord();
  // Brings the window in front of its list view, whose grid shows the editor's record.
  void ShowInFront();
  void CommitAndClose();
  void CopyRecordToNew();
  // The Edit menu while this window is active: the focused one-line edit or text box.
  // False when no such control has the focus.
  bool CutFieldText();
  bool CopyFieldText();
  bool PasteFieldText();
  // Frees and builds the controls unless the field layout is the one built last.
  void BuildControls();
  void LoadRecord(bool isNew, int recordIndex);
  void CollectAndCommit();
  // Whether the controls hold typing that is not stored: what they show differs from what
  // they showed when the record was loaded.
  bool HoldsTyping();
  // Whether OK would change the database: a new record is added, a stored one changes.
  bool WouldStoreChanges();
  // Whether the window is on its way out (stored or cancelled).
  bool IsClosing() const { return closing_; }
  // Whether the record shown may be looked at only ("View Records Only" for a stored one).
  bool IsViewOnly() const;
  // Where the editor's record is now (RecordIndex follows it): kNewRecord for a new record,
  // -1 when the record was deleted meanwhile.
  int StoredIndex();
  void FieldChanged(QWidget* control);
  void FillPopupCombo(int field, bool withEditEntry);
  void UpdateNavigationButtons();
  void PopupMenuClick(int position);
  void CollectValues();
  void CommitRecord();
  // Focuses the control of FirstInputPosition (the OK button when there is none).
  void FocusFirstInput();
  // What activating the window does (FormActivate).
  void Activated();
  // What was typed and not yet stored: the bytes of each field slot that differ from the
  // record as the editor loaded it, by slot.
  std::vector<std::pair<int, std::string>> TypedSlots() const;
  // Puts typing kept elsewhere (a working copy) back into the fields, not yet stored; a
  // slot whose size no longer fits is passed over.
  void RestoreTypedSlots(const std::vector<std::pair<int, std::string>>& typed);

  // ---- Buttons and menus --------------------------------------------------------------
  void OKButtonClick();
  void CancelButtonClick();
  void NewButtonClick();
  void DeleteClick();
  void PrevRecordButtonClick();
  void NextRecordButtonClick();
  void TodayClick();
  void TomorrowClick();
  void OneWeekClick();
  void NoDate1Click();
  void ChooseDateClick();
  void CurrentTimeClick();
  void NoTimeClick();
  void ChooseTimeClick();
  void CopyToClipboard1Click();
  void PasteFromClipboard1Click();
  void SaveToFile1Click();
  void LoadfromFile1Click();
  void ClearImage1Click();
  // The button of a Link, Linked or DB Popup field.
  void LinkButtonClick(int position);

  // ---- Parts, for the frame and tests -------------------------------------------------
  TDBListView* Owner() const { return owner_; }
  QPushButton* Button(const char* objectName) const;
  QMenu* DatePopupMenu() const { return dateMenu_; }
  QMenu* TimePopupMenu() const { return timeMenu_; }
  QMenu* ImageMenu() const { return imageMenu_; }
  // The editor as a list of windows names it: its record (by the first text it shows) and
  // its database, "Edit Record: Robin - Birds".
  QString WindowName() const;
  // The display position of a field slot, -1 when it is not shown.
  int PositionOfSlot(int slot) const;
  // The control that gets the focus first, or null (FirstInputPosition).
  QWidget* FirstInputControl() const;
  // How many times the controls were built (tests and the benchmark check their reuse).
  int BuildCount() const { return buildCount_; }
  // The owner's database and edit buffer.
  CorvellaPDB& Database() const;
  EditBuffer& Buffer() const;

 signals:
  // The window closes (stored or cancelled).
  void Closing();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // What the text, number and check-box controls show, kept across a rebuild of the
  // controls for changed field types while the record is gone: the typing has nowhere else
  // to live.
  struct ShownValues {
    std::array<std::optional<std::string>, kPositions> texts;
    std::array<std::optional<bool>, kPositions> checks;
  };
  ShownValues CaptureShownValues() const;
  // The buffer as LoadRecord prepared it, before any typing.
  EditBuffer loaded_;
  // Shows them in the controls as they are now: a text becomes a number as a field
  // conversion reads it (its leading number, 0 for none); other kinds start blank.
  void ShowValuesAgain(const ShownValues& shown);

  void BuildButtons();
  void BuildMenus();
  // Previous or next record in view (commits first).
  void Step(bool backward);
  // Closes the window (the frame's child window around it, when there is one).  When it
  // was the active window, its own list view becomes the active one.
  void CloseWindow();
  // Whether this window is the frame's active one.
  bool IsActiveWindow() const;
  // Stores the buffer into the record (appends a new one) once the access was granted;
  // false when it could not be stored.  A stored record whose values are unchanged is left
  // as it is (no modification stamps, no step).
  bool StoreBuffer();
  // The controls' values packed as the record would be stored (before its stamps and
  // results), leaving the buffer as it is.
  std::vector<std::uint8_t> CollectedBytes();
  // Whether the buffer packs to other bytes than the stored record at index holds.
  bool DiffersFromStored(int index) const;
  void FreeControls();
  // A text that changes whenever the controls of the field layout would differ.
  std::string LayoutKey() const;
  void ShowValue(int position);
  // Read-only controls and a caption that says so under "View Records Only".
  void ShowWhetherEditable();
  void CollectValue(int position);
  // What a text or number control holds, in the form it is stored (it reaches the buffer
  // when the control is left); nothing for other controls.
  std::optional<std::string> EnteredText(int position) const;
  // Writes a value into the buffer, marking the field changed when it differs.
  void StoreText(int slot, const std::string& text);
  void StorePopupSelection(int position);
  void StoreDate(int position);
  void StoreTime(int position, bool moveOn);
  void RecalculateDependents(int slot);
  void ShowCalculatedValues();
  void EditPopupList(int position);
  // Selects the item with the text in the field's drop-down list after its list was edited.
  void ShowPopupItem(int position, const std::string& text);
  void OpenDateMenu(int position);
  void OpenTimeMenu(int position);
  void OpenImageMenu(ImageSurface* surface, const QPoint& at);
  // Sets the client height (the window around it follows).
  void SetClientHeight(int height);
  // Whether the access check allows the action (with its message).
  bool Allows(int action) const;
  int SlotAt(int position) const;
  FieldType TypeAt(int position) const;
  int PositionOfControl(QObject* control) const;
  QWidget* FocusedTextControl() const;

  QPointer<TDBListView> owner_;
  UserPrompts& prompts_;
  QScrollArea* scroll_;
  QWidget* content_ = nullptr;
  std::vector<QPushButton*> buttons_;
  QMenu* dateMenu_ = nullptr;
  QMenu* timeMenu_ = nullptr;
  QMenu* imageMenu_ = nullptr;
  std::string builtLayout_;
  std::vector<std::uint8_t> loadedBytes_;  // the record as it was shown, packed
  ShownValues loadedShown_;  // and as its controls showed it
  int buildCount_ = 0;
  bool loading_ = false;
  bool closing_ = false;
};

}  // namespace corvella
