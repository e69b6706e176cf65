// The filter, sort and find dialogs and the popup list windows, driven without showing them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "engine/CorvellaPDB.h"
#include "engine/FormatSettings.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabases.h"
#include "views/ChoiceDialog.h"
#include "views/TEditPopupList.h"
#include "views/TFiltersForm.h"
#include "views/TFindForm.h"
#include "views/TPasswordForm.h"
#include "views/TPopupListForm.h"
#include "views/TPrintOutputFormat.h"
#include "views/TSortingForm.h"
#include "views/TitleRoom.h"

namespace corvella::test {
namespace {

// Replaces the whole list of a slot. A text's position in the vector becomes its stored index,
// which is what pop-up fields keep in their records and what the tests compare with. The count is
// set last, from the size of the vector, so a list shorter or longer than the one before ends up
// with the right length.
void SetItems(CorvellaPDB& database, int slot, const std::vector<std::string>& items) {
  database.ClearPopupList(slot);
  for (std::size_t i = 0; i < items.size(); ++i) {
    database.SetPopupItemText(items[i], slot, static_cast<int>(i));
  }
  database.SetPopupItemCount(slot, static_cast<int>(items.size()));
}

// Slots: 0 Integer, 1 Text, 2 Pop-Up (A, B, C), 3 Calculated with a Date result, 4 Time,
// 5 Check-Box, 6 Float.
class DialogFixture : public ::testing::Test {
 protected:
  // The slot numbers matter as much as the types: the tests use them directly as list positions,
  // byte offsets for SetByte and arguments of the picker. Slot 2 alone gets popup items here, so a
  // test that needs items on another slot calls SetItems itself.
  DialogFixture() {
    database.InitMasterRecord();
    DefineField(database, {0, FieldType::Integer, "Count"});
    DefineField(database, {1, FieldType::Text, "Name"});
    DefineField(database, {2, FieldType::PopUp, "Colour"});
    DefineField(database, {3, FieldType::Calculated, "Due"});
    database.Field(3).SetResultFormat(CalcResultFormat::Date);
    DefineField(database, {4, FieldType::Time, "At"});
    DefineField(database, {5, FieldType::CheckBox, "Paid"});
    DefineField(database, {6, FieldType::Float, "Price"});
    SetItems(database, 2, {"A", "B", "C"});
  }

  // Members are built in the order of declaration and base classes come first, so the database and
  // the picker exist before the form of FiltersFixture that is constructed from them, and they
  // outlive it.
  CorvellaPDB database;
  ScriptedPrompts prompts;
  TPopupListForm picker;
};

// ---- Filters ------------------------------------------------------------------------

class FiltersFixture : public DialogFixture {
 protected:
  TFiltersForm::FilterControls& F(int filter) { return form.Filter(filter); }
  // Plays a click on the enable box. The state is set first and the handler is then called by
  // hand, because setChecked emits toggled but not clicked.
  void Tick(int filter, bool on) {
    F(filter).enabled->setChecked(on);
    form.EnabledClick(filter);
  }
  // Plays a choice in the field list, whose position equals the slot number: there is no leading
  // "No Field" entry as in the sorting dialog.
  void Choose(int filter, int field) {
    F(filter).fieldList->setCurrentIndex(field);
    form.SelectFieldListChange(filter);
  }
  // Visibility as the rules set it (the dialog itself is never shown here).
  static bool Shown(QWidget* widget) { return widget->isVisibleTo(widget->window()); }

  // A reference to the database's own record, not a copy, so a test can set up filters through it
  // before LoadFilters and read them back after StoreFilters.
  MasterRecord& master = database.Master();
  // Built before the body of a test runs. Popup items that a test replaces afterwards still show
  // up, as long as that happens before the field is chosen.
  TFiltersForm form{database, picker};
};

// Which inputs a filter shows for each effective type, and their defaults.
struct InputCase {
  FieldType type;
  // Has a meaning for Calculated fields, where it decides which type the filter acts as. The other
  // rows leave it value-initialised.
  CalcResultFormat format;
  const char* lowerLabel;  // "" when no input is shown
  // The flags for dates and times stand for a pair of pickers, lower and upper together; the other
  // flags stand for one widget.
  bool lowerText, upperText, popupList, checkBox, dates, times, lowerButton, upperButton;
  // The defaults are compared just where the matching text input is expected, so "" in the rows
  // without text inputs is a filler and not an expected text.
  const char* lowerDefault;
  const char* upperDefault;
};

// clang-format off
const InputCase kInputCases[] = {
  // type                   result format                  lower label      lowT   uppT   popup  check  dates  times  lowB   uppB   defaults
  {FieldType::Text,       {},                            "Must Contain:",  true,  false, false, false, false, false, true,  false, "", ""},
  {FieldType::Note,       {},                            "Must Contain:",  true,  false, false, false, false, false, true,  false, "", ""},
  {FieldType::Linked,     {},                            "Must Contain:",  true,  false, false, false, false, false, true,  false, "", ""},
  {FieldType::DBPopup,    {},                            "Must Contain:",  true,  false, false, false, false, false, true,  false, "", ""},
  {FieldType::Integer,    {},                            "Lower Limit:",   true,  true,  false, false, false, false, true,  true,  "0", "65535"},
  {FieldType::Unique,     {},                            "Lower Limit:",   true,  true,  false, false, false, false, true,  true,  "0", "200000"},
  {FieldType::Float,      {},                            "Lower Limit:",   true,  true,  false, false, false, false, true,  true,  "0.0", "99999.9999"},
  {FieldType::Calculated, CalcResultFormat::TwoDecimals, "Lower Limit:",   true,  true,  false, false, false, false, true,  true,  "0.0", "99999.9999"},
  {FieldType::Calculated, CalcResultFormat::Integer,     "Lower Limit:",   true,  true,  false, false, false, false, true,  true,  "0", "65535"},
  {FieldType::Calculated, CalcResultFormat::Time,        "Lower Limit:",   false, false, false, false, false, true,  false, false, "", ""},
  {FieldType::PopUp,      {},                            "Value Must Be:", false, false, true,  false, false, false, true,  false, "", ""},
  {FieldType::CheckBox,   {},                            "Value Must Be:", false, false, false, true,  false, false, false, false, "", ""},
  {FieldType::Date,       {},                            "Lower Limit:",   false, false, false, false, true,  false, false, false, "", ""},
  {FieldType::Time,       {},                            "Lower Limit:",   false, false, false, false, false, true,  false, false, "", ""},
  {FieldType::NotUsed,    {},                            "",               false, false, false, false, false, false, false, false, "", ""},
  {FieldType::Image,      {},                            "",               false, false, false, false, false, false, false, false, "", ""},
  {FieldType::Link,       {},                            "",               false, false, false, false, false, false, false, false, "", ""},
  {FieldType::Heading,    {},                            "",               false, false, false, false, false, false, false, false, "", ""},
};
// clang-format on

TEST_F(DialogFixture, EachFieldTypeShowsItsOwnInputs) {
  // A slot outside the fixture's 0 to 6, so that redefining it for each row leaves the other
  // fields as they were.
  constexpr int kSlot = 9;
  for (const InputCase& c : kInputCases) {
    SCOPED_TRACE(FieldTypeName(c.type) + std::string(" ") + std::to_string(int(c.format)));
    DefineField(database, {kSlot, c.type, "Tried"});
    database.Field(kSlot).SetResultFormat(c.format);
    // A new form for each row, made after the slot is redefined, so that no text or visibility
    // carries over from the row before.
    TFiltersForm form(database, picker);
    form.LoadFilters(database.Master());
    auto& f = form.Filter(1);
    // The filter has to be enabled before a field is chosen, since a disabled filter hides its
    // inputs whatever the field type is.
    f.enabled->setChecked(true);
    form.EnabledClick(1);
    f.fieldList->setCurrentIndex(kSlot);
    form.SelectFieldListChange(1);
    // isVisibleTo tells whether the widget would be visible if its window were shown. Plain
    // isVisible would be false for all of them, as this form is never shown.
    auto shown = [](QWidget* widget) { return widget->isVisibleTo(widget->window()); };
    // An empty label text starts with the terminating zero, so this expects a visible label
    // exactly when the row names one.
    EXPECT_EQ(shown(f.lowerLabel), *c.lowerLabel != 0);
    if (*c.lowerLabel) EXPECT_EQ(f.lowerLabel->text().toStdString(), c.lowerLabel);
    EXPECT_EQ(shown(f.lowerText), c.lowerText);
    EXPECT_EQ(shown(f.upperText), c.upperText);
    EXPECT_EQ(shown(f.popupList), c.popupList);
    EXPECT_EQ(shown(f.checkBox), c.checkBox);
    EXPECT_EQ(shown(f.lowerDate) && shown(f.upperDate), c.dates);
    EXPECT_EQ(shown(f.lowerTime) && shown(f.upperTime), c.times);
    EXPECT_EQ(shown(f.lowerPopupButton), c.lowerButton);
    EXPECT_EQ(shown(f.upperPopupButton), c.upperButton);
    if (c.lowerText) EXPECT_EQ(f.lowerText->text().toStdString(), c.lowerDefault);
    if (c.upperText) EXPECT_EQ(f.upperText->text().toStdString(), c.upperDefault);
  }
}

TEST_F(FiltersFixture, DateLimitsAreWrittenAsDayNumbers) {
  master.filters[0].active = 1;
  master.filters[0].field = 3;  // Calculated with a Date result
  const DayNumber day = DateToDayNumber(3, 15, 2020);
  // The limit holds the day number with its lowest byte first. A day number of 0x1234, for
  // example, would give the bytes 0x34, 0x12, 0, 0.
  for (int i = 0; i < 4; ++i) master.filters[0].lower[i] = std::uint8_t(day >> (8 * i));
  form.LoadFilters(master);
  EXPECT_TRUE(F(0).lowerTick->isChecked());
  EXPECT_EQ(F(0).lowerDate->date(), QDate(2020, 3, 15));
  EXPECT_FALSE(F(0).upperTick->isChecked());  // a stored 0 is no date
  // Loading left this box off, so the test has to tick it for the new upper date to count as a
  // limit.
  F(0).upperTick->setChecked(true);
  F(0).upperDate->setDate(QDate(2021, 1, 2));
  form.StoreFilters(master);
  std::uint32_t upper = 0;
  // Puts the day number together again from the lowest byte up. Each byte is widened to 32 bits
  // before the shift, so the top byte cannot run into the sign of an int.
  for (int i = 0; i < 4; ++i) upper |= std::uint32_t(master.filters[0].upper[i]) << (8 * i);
  EXPECT_EQ(upper, DateToDayNumber(1, 2, 2021));
  // The lower date was not touched after loading, so the way through the picker and back has to
  // return the same byte.
  EXPECT_EQ(master.filters[0].lower[0], std::uint8_t(day));
}

TEST_F(FiltersFixture, OnlyADateBeforeThePickersLastDayIsShown) {
  master.filters[0].active = 1;
  master.filters[0].field = 3;  // Calculated with a Date result
  // The limit is exclusive: a stored last day leaves the picker at its default date, while the
  // tick still follows the stored value, which is not 0.
  master.filters[0].SetLowerDay(DateToDayNumber(12, 31, 2031));  // the picker's last day
  master.filters[0].SetUpperDay(DateToDayNumber(12, 29, 2031));
  form.LoadFilters(master);
  EXPECT_TRUE(F(0).lowerTick->isChecked());
  EXPECT_EQ(F(0).lowerDate->date(), QDate(1904, 1, 1));  // kept at its default
  EXPECT_EQ(F(0).upperDate->date(), QDate(2031, 12, 29));
}

TEST_F(FiltersFixture, AHiddenTextFilterKeepsItsWholeText) {
  const std::string text = "a text longer than fifteen characters";
  // Filter 0 has a field and a text but stays inactive, so its text is loaded while its input is
  // hidden. The text has 37 characters, well past the fifteen its name speaks of.
  master.filters[0].field = 1;
  master.filters[0].SetLowerText(text);
  master.filters[1].active = 1;
  form.LoadFilters(master);
  // Both filters are off between these two calls. The text of filter 0 has to survive that and
  // appear whole once its input is shown.
  Tick(1, false);
  Tick(0, true);
  EXPECT_EQ(F(0).lowerText->text().toStdString(), text);
  form.StoreFilters(master);
  EXPECT_EQ(master.filters[0].LowerText(), text);
}

TEST_F(FiltersFixture, BothDisabledShowsOnlyTheEnabledBoxes) {
  // The record is used as InitMasterRecord left it, which the test relies on to have both filters
  // inactive.
  form.LoadFilters(master);
  for (int filter = 0; filter < 2; ++filter) {
    EXPECT_TRUE(Shown(F(filter).enabled));
    EXPECT_FALSE(Shown(F(filter).fieldList));
    EXPECT_FALSE(Shown(F(filter).negate));
    EXPECT_FALSE(Shown(F(filter).lowerText));
  }
  EXPECT_FALSE(Shown(form.OrButton()));
  EXPECT_FALSE(Shown(form.AndOrLabel(0)));
}

TEST_F(FiltersFixture, TheAndOrChoiceShowsOnlyWhileBothAreEnabled) {
  form.LoadFilters(master);
  Tick(0, true);
  EXPECT_FALSE(Shown(form.OrButton()));
  Tick(1, true);
  EXPECT_TRUE(Shown(form.OrButton()));
  EXPECT_TRUE(Shown(form.AndOrLabel(1)));
  // Turning off the first filter while the second stays on hides the choice again, so it depends
  // on both boxes and not on the second alone.
  Tick(0, false);
  EXPECT_FALSE(Shown(form.OrButton()));
}

TEST_F(FiltersFixture, ChangingAFieldShowsItsInputsAndLeavesTheOtherFilter) {
  form.LoadFilters(master);
  Tick(0, true);
  Tick(1, true);
  Choose(0, 6);  // Float
  Choose(1, 0);  // the stored field: its stored limits stay
  EXPECT_EQ(F(0).lowerText->text(), "0.0");
  EXPECT_EQ(F(0).upperText->text(), "99999.9999");
  // 65000 is the limit stored in the fresh record, while an Integer field that is newly chosen
  // starts with 65535, as in kInputCases. The difference shows that the limit was kept and not
  // reset.
  EXPECT_EQ(F(1).upperText->text(), "65000");
  EXPECT_TRUE(Shown(F(0).upperPopupButton));
  // From Float to Text: the label changes and the upper input goes away with its button, while
  // filter 1 must keep both of its buttons.
  Choose(0, 1);
  EXPECT_EQ(F(0).lowerLabel->text(), "Must Contain:");
  EXPECT_TRUE(Shown(F(0).lowerPopupButton));
  EXPECT_FALSE(Shown(F(0).upperPopupButton));
  EXPECT_FALSE(Shown(F(0).upperText));
  EXPECT_TRUE(Shown(F(1).lowerPopupButton));
  EXPECT_TRUE(Shown(F(1).upperPopupButton));
}

TEST_F(FiltersFixture, ACalculatedDateFieldGetsDatePickers) {
  form.LoadFilters(master);
  Tick(0, true);
  Choose(0, 3);
  EXPECT_TRUE(Shown(F(0).lowerDate));
  EXPECT_TRUE(Shown(F(0).upperDate));
  EXPECT_FALSE(Shown(F(0).lowerText));
  // The default is one day before the picker's last day, 12/31/2031, because a limit on the last
  // day itself is not shown when it is loaded.
  EXPECT_EQ(F(0).upperDate->date(), QDate(2031, 12, 30));
}

TEST_F(FiltersFixture, PopUpNoValueIsShownAndWrittenBackAs255) {
  master.filters[0].active = 1;
  master.filters[0].field = 2;
  master.filters[0].lowerNumber = 255;
  form.LoadFilters(master);
  // The three items A, B and C plus the "No Value" entry after them.
  EXPECT_EQ(F(0).popupList->count(), 4);
  EXPECT_EQ(F(0).popupList->currentText(), "No Value");
  // Cleared so that the 255 found after storing must come from the selected entry, at list
  // position 3, and not from the value set above.
  master.filters[0].lowerNumber = 0;
  form.StoreFilters(master);
  EXPECT_EQ(master.filters[0].lowerNumber, 255u);
}

TEST_F(FiltersFixture, SixtyPopUpItemsHaveNoNoValueEntry) {
  std::vector<std::string> items;
  for (int i = 0; i < 60; ++i) items.push_back("Item " + std::to_string(i));
  SetItems(database, 2, items);
  form.LoadFilters(master);
  Tick(0, true);
  Choose(0, 2);
  // A full list of 60 gets no extra entry. The last position is then a real item and is stored as
  // 59, where the last position of a shorter list would be stored as 255.
  EXPECT_EQ(F(0).popupList->count(), 60);
  F(0).popupList->setCurrentIndex(59);
  form.StoreFilters(master);
  EXPECT_EQ(master.filters[0].lowerNumber, 59u);
}

TEST_F(FiltersFixture, AMidnightTimeLimitIsTickedAndKept) {
  master.filters[1].active = 1;
  master.filters[1].field = 4;
  // A time limit holds seconds, minutes and hours in its first three bytes. Midnight is therefore
  // all zeros and still a valid limit, unlike a date, where 0 means that no date is set.
  master.filters[1].lower = {};           // 00:00:00
  master.filters[1].upper = {0, 30, 12};  // 12:30:00
  form.LoadFilters(master);
  EXPECT_TRUE(F(1).lowerTick->isChecked());
  EXPECT_EQ(F(1).lowerTime->time(), QTime(0, 0, 0));
  EXPECT_EQ(F(1).upperTime->time(), QTime(12, 30, 0));
  MasterRecord stored = master;
  form.StoreFilters(stored);
  EXPECT_EQ(stored.filters[1].lower[2], 0);
  EXPECT_EQ(stored.filters[1].upper[1], 30);
  EXPECT_EQ(stored.filters[1].upper[2], 12);
}

TEST_F(FiltersFixture, DisableKeepsFieldsAndLimitsForLater) {
  master.filters[0].active = 1;
  master.filters[0].field = 0;
  master.filters[0].lowerNumber = 5;
  master.filters[0].upperNumber = 9;
  // Negation and the choice between And and Or share one flags value in the record, apart from the
  // active mark of each filter.
  master.filterFlags = MasterRecord::kNegateFilter1 | MasterRecord::kCombineWithOr;
  form.LoadFilters(master);
  EXPECT_TRUE(F(0).negate->isChecked());
  EXPECT_TRUE(form.OrButton()->isChecked());
  // Ends the dialog with a result of its own. StoreFilters then clears the active marks but writes
  // the field and the limits as they stand.
  form.DisableButtonClick();
  EXPECT_EQ(form.result(), TFiltersForm::kDisableFilters);
  form.StoreFilters(master);
  EXPECT_EQ(master.filters[0].active, 0);
  EXPECT_EQ(master.filters[0].field, 0);
  EXPECT_EQ(master.filters[0].upperNumber, 9u);

  // A second form has nothing but the record to load from, so the limits 5 and 9 must have been
  // stored and not just left in the first form's widgets.
  TFiltersForm again(database, picker);
  again.LoadFilters(master);
  again.Filter(0).enabled->setChecked(true);
  again.EnabledClick(0);
  EXPECT_EQ(again.Filter(0).lowerText->text(), "5");
  EXPECT_EQ(again.Filter(0).upperText->text(), "9");
}

TEST_F(FiltersFixture, UnreadableLimitsAreStoredAsZero) {
  form.LoadFilters(master);
  Tick(0, true);
  Choose(0, 0);
  // Each limit is read on its own: "abc" becomes 0, "12" is still read as 12, and the filter stays
  // active.
  F(0).lowerText->setText("abc");
  F(0).upperText->setText("12");
  form.StoreFilters(master);
  EXPECT_EQ(master.filters[0].active, 1);
  EXPECT_EQ(master.filters[0].lowerNumber, 0u);
  EXPECT_EQ(master.filters[0].upperNumber, 12u);
}

// ---- Sorting and find ---------------------------------------------------------------

TEST_F(DialogFixture, SortingWithNoFieldsStores255ThreeTimes) {
  MasterRecord& master = database.Master();
  // A key on slot 1 whose second value, 0, makes IsForward false.
  master.sortKeys[0] = {1, 0};
  std::vector<int> checked;
  // The form asks this callback about a chosen field before it accepts. The slots are recorded to
  // show that "No Field" entries are not asked about.
  TSortingForm form(database, [&](int slot) {
    checked.push_back(slot);
    return true;
  });
  form.LoadSortKeys(master);
  // "No Field" takes position 0 and moves the fields up by one, so slot 1 is found at position 2.
  EXPECT_EQ(form.FieldList(0)->currentIndex(), 2);
  EXPECT_EQ(form.FieldList(0)->itemText(0), "No Field");
  EXPECT_FALSE(form.IsForward(0));
  for (int key = 0; key < 3; ++key) form.FieldList(key)->setCurrentIndex(0);
  form.OKClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(checked.empty());
  form.StoreSortKeys(master);
  for (const SortKey& key : master.sortKeys) EXPECT_EQ(key.field, 255);
}

TEST_F(DialogFixture, FindDialogLoadsAndStoresItsSettings) {
  MasterRecord& master = database.Master();
  std::string text(34, 'x');
  master.SetFindText(text);
  // 255 stands for all fields, which ticks the box and hides the field list.
  master.findField = 255;
  TFindForm form(database);
  form.LoadFindSettings(master);
  EXPECT_EQ(form.SearchForString()->text().toStdString(), text);
  EXPECT_TRUE(form.SearchAllFields()->isChecked());
  // isHidden reports whether the widget itself was hidden, so it works although the dialog is
  // never shown.
  EXPECT_TRUE(form.SearchField()->isHidden());
  // No handler is called by hand here: the form reacts to the change of the box itself and shows
  // the list again.
  form.SearchAllFields()->setChecked(false);
  EXPECT_FALSE(form.SearchField()->isHidden());
  // This list has no leading entry, so position 6 is slot 6, unlike in the sorting dialog.
  form.SearchField()->setCurrentIndex(6);
  form.CaseSensitive()->setChecked(true);
  form.StoreFindSettings(master);
  EXPECT_EQ(master.findField, 6);
  EXPECT_EQ(master.findCase, 1);
  EXPECT_EQ(master.FindText(), text);
}

TEST_F(DialogFixture, EnterInTheFindTextStartsTheSearch) {
  TFindForm form(database);
  form.LoadFindSettings(database.Master());
  // The connected handler runs inside the emit, so the result can be read at once without an event
  // loop.
  emit form.SearchForString()->returnPressed();
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

// ---- Popup lists --------------------------------------------------------------------

// A window manager cuts a title that is wider than its window: the narrow picker, the
// password form and a message box with a short text are as wide as their titles need.
TEST_F(DialogFixture, DialogsAreAsWideAsTheirTitles) {
  // A picker local to this test, which hides the fixture's member of the same name.
  TPopupListForm picker;
  picker.Database = &database;
  picker.FieldSlot = 2;
  picker.Fill();
  TPasswordForm password;
  QMessageBox denied(QMessageBox::Warning, "ACCESS DENIED", "No.", QMessageBox::Ok);
  // The type of the list is spelled out because three pointers to different dialog classes give
  // the loop no common type to deduce.
  for (QDialog* dialog : std::initializer_list<QDialog*>{&picker, &password, &denied}) {
    SCOPED_TRACE(dialog->windowTitle().toStdString());
    // Shown before it is measured, since Qt settles the size of a dialog when it is shown.
    dialog->show();
    EXPECT_GE(dialog->width(), TitleRoom::Width(*dialog));
    dialog->hide();
  }
}

TEST_F(DialogFixture, PickerMapsTheShownItemToItsStoredIndex) {
  SetItems(database, 0, {"10", "2", "1.5"});
  // Turns on sorting for the slot. The Integer items are ordered by value, giving 1.5, 2, 10,
  // where an order by text would put "10" before "2".
  database.Master().sortPopups[0] = 1;
  picker.Database = &database;
  picker.FieldSlot = 0;
  picker.WithNoValue = true;
  picker.WithEditEntry = true;
  // Three items and the two extra entries. The clicks below depend on these rows, so the test
  // stops here if the number is wrong.
  ASSERT_EQ(picker.Fill(), 5);
  EXPECT_EQ(picker.ShownTexts(),
            (std::vector<std::string>{"1.5", "2", "10", "No Value", "Edit Popup List"}));
  EXPECT_EQ(picker.PopupListClick(0), TPopupListForm::kChosen);
  // Row 0 shows "1.5", which is the third stored item, so the choice is index 2 and not the row.
  EXPECT_EQ(picker.ChosenItem, 2);
  EXPECT_EQ(picker.PopupListClick(3), TPopupListForm::kChosen);
  EXPECT_EQ(picker.ChosenItem, 3);  // "No Value" is the item count
  EXPECT_EQ(picker.PopupListClick(4), TPopupListForm::kEditList);
}

TEST_F(DialogFixture, PickerWithoutItemsShowsOnlyTheEditEntry) {
  picker.Database = &database;
  picker.FieldSlot = 1;
  picker.WithNoValue = false;
  picker.WithEditEntry = false;
  // With nothing to show, Execute returns at once. If it waited for a choice, the test would hang,
  // as nothing here answers the picker.
  EXPECT_EQ(picker.Execute(), TPopupListForm::kCancelled);
  picker.WithEditEntry = true;
  EXPECT_EQ(picker.Fill(), 1);
}

TEST_F(DialogFixture, PickerShowsAtMost58Items) {
  std::vector<std::string> items;
  for (int i = 0; i < 59; ++i) items.push_back("Item " + std::to_string(i));
  SetItems(database, 1, items);
  picker.Database = &database;
  picker.FieldSlot = 1;
  picker.WithNoValue = false;
  picker.WithEditEntry = false;
  EXPECT_EQ(picker.Fill(), 58);
  // "No Value" lies past every stored item, not on the 59th, hidden one.
  picker.WithNoValue = true;
  ASSERT_EQ(picker.Fill(), 59);
  EXPECT_EQ(picker.PopupListClick(58), TPopupListForm::kChosen);
  EXPECT_TRUE(picker.IsNoValueChosen());
  // Row 58 holds "No Value", and the choice is the item count, 59. Index 58 would be the stored
  // item that the picker leaves out.
  EXPECT_EQ(picker.ChosenItem, 59);
  EXPECT_EQ(database.GetPopupItemText(1, picker.ChosenItem), "No Value");
}

// The popup buttons of the filter dialog, with the shared picker answering a click on the
// entry at a row once it is shown.
class FilterPickerFixture : public FiltersFixture {
 protected:
  // Must be called before the popup button is clicked, because PopupButtonClick does not return
  // until the picker is closed. The timer waits in the queue and fires in the picker's own event
  // loop. The texts are copied while the picker is still filled, and done() closes it with the
  // result of the click.
  void ClickWhenShown(int row) {
    QTimer::singleShot(0, &picker, [this, row] {
      shownTexts = picker.ShownTexts();
      picker.done(picker.PopupListClick(row));
    });
  }
  std::vector<std::string> shownTexts;
};

TEST_F(FilterPickerFixture, ThePopupButtonSelectsThePickedItemByItsStoredIndex) {
  SetItems(database, 2, {"Red", "Blue", "Green"});
  master.sortPopups[2] = 1;
  form.LoadFilters(master);
  Tick(0, true);
  Choose(0, 2);
  ClickWhenShown(0);  // "Blue", shown first, stored second
  form.PopupButtonClick(0, false);
  EXPECT_EQ(shownTexts, (std::vector<std::string>{"Blue", "Green", "Red"}));
  // The filter's own list stays in stored order, Red, Blue, Green, so "Blue" is at position 1
  // although the picker showed it at row 0.
  EXPECT_EQ(F(0).popupList->currentIndex(), 1);
  form.StoreFilters(master);
  EXPECT_EQ(master.filters[0].lowerNumber, 1u);
}

TEST_F(FilterPickerFixture, ThePopupButtonsFillTheLimitTexts) {
  SetItems(database, 0, {"10", "250"});
  form.LoadFilters(master);
  Tick(0, true);
  Choose(0, 6);
  Choose(0, 0);
  ClickWhenShown(1);
  // The second argument picks the limit to fill: true for the upper one, false for the lower. The
  // lower text has to stay as it was.
  form.PopupButtonClick(0, true);
  EXPECT_EQ(F(0).upperText->text(), "250");
  EXPECT_EQ(F(0).lowerText->text(), "0");
  // A field without items ends the picker at once and changes nothing.
  Choose(0, 6);
  // No click is prepared here, so this call returns just because the picker ends by itself for a
  // slot without items.
  form.PopupButtonClick(0, false);
  EXPECT_EQ(F(0).lowerText->text(), "0.0");
}

TEST_F(DialogFixture, DeletingAPopUpItemRenumbersEveryRecordWhenApplied) {
  // One record for each item of the list and one without a value, so that every way an index can
  // be affected by the deletion is covered.
  for (std::uint8_t value : {0, 1, 2, 255}) {
    EditBuffer buffer = database.NewEditBuffer();
    buffer.SetByte(2, value);
    database.AddRecord(buffer);
  }
  // Reads the records anew from the database at each call, so the same check serves before and
  // after the list is applied.
  auto values = [this] {
    std::vector<int> stored;
    for (int record = 0; record < 4; ++record)
      stored.push_back(database.CreateEditBuffer(record)->Byte(2));
    return stored;
  };
  TEditPopupList editor(database, 2, prompts);
  editor.PopupList()->setCurrentRow(1);  // "B"
  editor.DeleteButtonClick();
  EXPECT_EQ(editor.Items(), (std::vector<std::string>{"A", "C"}));
  // The records and the list change together, when the list is applied.
  EXPECT_EQ(values(), (std::vector<int>{0, 1, 2, 255}));
  // Taken after the deletion and just before applying, so the comparison below counts the changes
  // made by ApplyPopupList alone.
  const std::uint64_t revision = database.Revision();
  editor.ApplyPopupList();
  // Records with the deleted "B" lose their value, 1 to 255. "C" moves down from 2 to 1, while 0,
  // below the deleted item, and 255 stay.
  EXPECT_EQ(values(), (std::vector<int>{0, 255, 1, 255}));
  EXPECT_EQ(database.GetPopupItemCount(2), 2);
  EXPECT_EQ(database.GetPopupItemText(2, 1), "C");
  EXPECT_TRUE(database.IsModified());
  // One step, which Undo takes back as one.
  EXPECT_EQ(database.Revision(), revision + 1);
  EXPECT_EQ(database.ChangeStepName(), "Edit Popup List");
}

// Several deletions renumber as if each had been applied in turn.
TEST_F(DialogFixture, SeveralDeletionsRenumberInTurn) {
  SetItems(database, 2, {"A", "B", "C", "D", "E"});
  for (std::uint8_t value : {0, 1, 2, 3, 4, 255}) {
    EditBuffer buffer = database.NewEditBuffer();
    buffer.SetByte(2, value);
    database.AddRecord(buffer);
  }
  TEditPopupList editor(database, 2, prompts);
  // The rows refer to the list as it stands after the deletions before: A B C D E, then A B C E,
  // then B C E, which leaves B E.
  for (int row : {3, 0, 1}) {  // D, then A, then C (B is first then)
    editor.PopupList()->setCurrentRow(row);
    editor.DeleteButtonClick();
  }
  EXPECT_EQ(editor.Items(), (std::vector<std::string>{"B", "E"}));
  // E starts as 4 and drops by one for each of the three deletions, to 1. B drops from 1 to 0 when
  // A goes. The records of A, C and D become 255.
  editor.ApplyPopupList();
  std::vector<std::string> shown;
  for (int record = 0; record < 6; ++record) {
    // Compared as texts, so the check covers the new indexes and the new list together.
    shown.push_back(database.GetPopupItemText(2, database.CreateEditBuffer(record)->Byte(2)));
  }
  EXPECT_EQ(shown,
            (std::vector<std::string>{"No Value", "B", "No Value", "No Value", "E", "No Value"}));
}

TEST_F(DialogFixture, DeletingATextItemChangesNoRecord) {
  SetItems(database, 1, {"x", "y"});
  EditBuffer buffer = database.NewEditBuffer();
  // A Text field keeps the text itself and not an index, so there is nothing to renumber when an
  // item before it goes.
  buffer.SetText(1, "y");
  database.AddRecord(buffer);
  // Adding the record counts as a change, so the mark is cleared to let the last check see the
  // editor's effect alone.
  database.SetModified(false);
  TEditPopupList editor(database, 1, prompts);
  editor.PopupList()->setCurrentRow(0);
  editor.DeleteButtonClick();
  EXPECT_EQ(database.CreateEditBuffer(0)->Text(1), "y");
  EXPECT_FALSE(database.IsModified());
}

TEST_F(DialogFixture, ASixtyFirstItemIsRefused) {
  std::vector<std::string> items(60, "same");
  SetItems(database, 1, items);
  TEditPopupList editor(database, 1, prompts);
  int asked = 0;
  // Stands in for the input prompt and counts its calls. The refusal has to come before the user
  // is asked for a text, so the count must stay 0.
  editor.askItemText = [&](const std::string&) {
    ++asked;
    return std::optional<std::string>("new");
  };
  editor.NewButtonClick();
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(prompts.Messages(),
            std::vector<std::string>{"You have reached the maximum number of popups allowed!"});
}

TEST_F(DialogFixture, RenamingTheSecondOfTwoEqualItemsRenamesTheFirst) {
  SetItems(database, 1, {"dup", "dup", "z"});
  TEditPopupList editor(database, 1, prompts);
  // Answers the prompt with a new text. An optional that holds a value counts as an entered text.
  editor.askItemText = [](const std::string&) { return std::optional<std::string>("new"); };
  editor.PopupList()->setCurrentRow(1);
  editor.RenameButtonClick();
  EXPECT_EQ(editor.Items(), (std::vector<std::string>{"new", "dup", "z"}));
}

}  // namespace
}  // namespace corvella::test

namespace corvella::test {
namespace {

TEST_F(DialogFixture, SortingStaysOpenWhenAFieldIsRefused) {
  // Refuses slot 3 and accepts the others. With the "No Field" entry in front, the positions
  // chosen below are slot 0, which passes, and slot 3, which does not.
  TSortingForm form(database, [](int slot) { return slot != 3; });
  form.LoadSortKeys(database.Master());
  form.FieldList(0)->setCurrentIndex(1);
  form.FieldList(1)->setCurrentIndex(4);  // slot 3
  form.OKClick();
  // A dialog that has not been ended keeps its initial result, which differs from Accepted.
  EXPECT_NE(form.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace corvella::test

namespace corvella::test {
namespace {

// The dialogs of one group of choices open with the keyboard on a choice and that shown:
// the print format's, which starts with no choice made, used to show no focus at all.
TEST(ChoiceDialogFocus, OpensWithTheFocusShownOnAChoice) {
  struct Case {
    const char* name;
    // A factory and not a finished dialog, so that each one is created in its own round and
    // destroyed before the next takes the focus.
    std::function<std::unique_ptr<ChoiceDialog>()> make;
    int focused;
  };
  const Case cases[] = {
      {"print format", [] { return std::make_unique<TPrintOutputFormat>(); }, 0},
      {"import data", [] { return std::make_unique<TImportDataForm>(); }, 0},
      {"export output", [] { return std::make_unique<TExportOutputForm>(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ChoiceDialog> dialog = c.make();
    dialog->show();
    dialog->activateWindow();
    // The window system activates a window some time after the request, and focusWidget gives the
    // expected button only once the window is active. Without the wait the next check could run
    // too early.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    EXPECT_EQ(QApplication::focusWidget(), dialog->ChoiceButton(c.focused));
    // What a style draws a focus frame by.
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_KeyboardFocusChange));
  }
}

}  // namespace
}  // namespace corvella::test
