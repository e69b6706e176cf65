// The field editor: which controls each type shows, what a change of type does to the
// stored records, and the limits of the entries, driven without showing the dialog.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "FrameFixture.h"
#include "engine/CorvellaPDB.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabases.h"
#include "views/RecordTableModel.h"
#include "views/TEditFieldForm.h"
#include "views/TEditPopupList.h"

namespace corvella::test {
namespace {

using Kind = PromptRecord::Kind;

// The dialog is never put on the screen, so isVisible() would be false for every control.
// isVisibleTo() asks instead whether the widget would appear once its window did, which depends
// only on what has been hidden on purpose.
bool Shown(QWidget* widget) {
  return widget->isVisibleTo(widget->window());
}

// Slots: 0 Text "Name", 1 Integer "Count", 2 Pop-Up "Colour" (Red, Green), 3 Note "Notes".
class FieldEditorFixture : public ::testing::Test {
 protected:
  FieldEditorFixture() {
    // The context is given its prompts and formats before SetContext hands it to the database. The
    // two Pop-Up texts go in as items 0 and 1 of slot 2, and the item count is then set to 2 to
    // match.
    context.prompts = &prompts;
    context.formats = &formats;
    database.SetContext(context);
    database.InitMasterRecord();
    DefineField(database, {0, FieldType::Text, "Name"});
    DefineField(database, {1, FieldType::Integer, "Count"});
    DefineField(database, {2, FieldType::PopUp, "Colour"});
    DefineField(database, {3, FieldType::Note, "Notes"});
    database.SetPopupItemText("Red", 2, 0);
    database.SetPopupItemText("Green", 2, 1);
    database.SetPopupItemCount(2, 2);
  }

  void AddRecords() {
    // Only the first record has a note. Its name starts with digits and the second has none, so a
    // conversion to a number can be told apart from a plain reset: "12 apples" gives 12, "x" gives
    // 0.
    AddTestRecord(database, {{0, "12 apples"}, {1, "7"}, {3, "a note"}});
    AddTestRecord(database, {{0, "x"}, {1, "-3"}});
    AddTestRecord(database, {{0, "400"}, {1, "2"}});
    // Adding records may count as a change, so the flag is cleared here. A later IsModified() then
    // speaks only of what the editor did.
    database.SetModified(false);
  }

  // Opens the editor on a slot of the database's own settings.
  std::unique_ptr<TEditFieldForm> Edit(int slot) {
    // LoadField fills the controls from the stored definition, and ShowTypeControls then shows
    // those that suit its type. The form works on the live settings and database, so a test sees
    // the result of ApplyField directly in the fixture's database.
    auto form = std::make_unique<TEditFieldForm>(prompts);
    form->LoadField(database.Master(), slot, database);
    form->ShowTypeControls();
    return form;
  }

  static void ChooseType(TEditFieldForm& form, FieldType type) {
    // The list must hold the types in the order of the enum, since the value is used as the row.
    // Qt signals a change only when the row differs, so choosing the type already shown triggers
    // nothing.
    form.FieldTypesList->setCurrentIndex(static_cast<int>(type));
  }

  std::string Text(int record, int slot) const {
    // The engine takes the record first and the slot second, and writes into the string it is
    // given.
    std::string text;
    database.GetFieldText(record, slot, text);
    return text;
  }

  // Members are destroyed in reverse order, so the database goes first, while the context and the
  // prompts and formats it points to still exist. Keep the database last.
  ScriptedPrompts prompts;
  FormatSettings formats;
  EngineContext context;
  CorvellaPDB database;
};

// Which optional controls each type shows.
struct ControlsCase {
  FieldType type;
  // The table below fills these flags by position. Two swapped names or columns would still
  // compile and would check the wrong control, so a new flag needs its column in the same place in
  // every row.
  bool pixels, maxChars, decimals, defaultValue, exportBox, visible, date, time, otherDatabase,
      otherField, showValueFrom, group, editPopups, popupsAppend, calc;
};

// clang-format off
const ControlsCase kControlsCases[] = {
  //  type                   pix    max    dec    deflt  exp    vis    date   time   othDB  othNo  show   group  edPop  append calc
  {FieldType::NotUsed,    false, false, false, false, false, false, false, false, false, false, false, false, false, false, false},
  {FieldType::Text,       true,  true,  false, false, true,  true,  false, false, false, false, false, false, true,  true,  false},
  {FieldType::Integer,    true,  false, false, false, true,  true,  false, false, false, false, false, false, true,  true,  false},
  {FieldType::Float,      true,  false, true,  false, true,  true,  false, false, false, false, false, false, true,  true,  false},
  {FieldType::PopUp,      true,  false, false, true,  true,  true,  false, false, false, false, false, false, true,  false, false},
  {FieldType::CheckBox,   true,  false, false, false, true,  true,  false, false, false, false, false, false, false, false, false},
  {FieldType::Unique,     true,  false, false, false, true,  true,  false, false, false, false, false, false, false, false, false},
  {FieldType::Image,      false, false, false, false, false, true,  false, false, false, false, false, false, false, false, false},
  {FieldType::Date,       true,  false, false, false, true,  true,  true,  false, false, false, false, false, false, false, false},
  {FieldType::Time,       true,  false, false, false, true,  true,  false, true,  false, false, false, false, false, false, false},
  {FieldType::Link,       false, false, false, false, true,  true,  false, false, true,  true,  true,  false, false, false, false},
  {FieldType::Linked,     true,  false, false, false, true,  true,  false, false, true,  true,  false, false, false, false, false},
  {FieldType::Note,       true,  false, false, false, true,  true,  false, false, false, false, false, false, true,  true,  false},
  {FieldType::Heading,    false, false, false, false, true,  true,  false, false, false, false, false, false, false, false, false},
  {FieldType::DBPopup,    true,  true,  false, false, true,  true,  false, false, true,  true,  false, true,  false, true,  false},
  {FieldType::Calculated, true,  false, false, false, true,  true,  false, false, false, false, false, false, false, false, true},
};
// clang-format on

TEST_F(FieldEditorFixture, EachTypeShowsItsOwnControls) {
  // One form goes through all the types in turn, so a control left over from the type before is
  // caught as well: after DBPopup, for example, Group has to disappear again for Calculated.
  auto form = Edit(0);
  for (const ControlsCase& c : kControlsCases) {
    SCOPED_TRACE(FieldTypeName(c.type));
    ChooseType(*form, c.type);
    EXPECT_EQ(Shown(form->PixelsShown), c.pixels);
    // The label is checked with its control, because a hidden entry with its caption still
    // standing would look broken.
    EXPECT_EQ(Shown(form->LabelOf(form->PixelsShown)), c.pixels);
    EXPECT_EQ(Shown(form->MaxCharacters), c.maxChars);
    EXPECT_EQ(Shown(form->DecimalPlaces), c.decimals);
    EXPECT_EQ(Shown(form->DefaultValue), c.defaultValue);
    EXPECT_EQ(Shown(form->Export), c.exportBox);
    EXPECT_EQ(Shown(form->Visible), c.visible);
    EXPECT_EQ(Shown(form->DateBehavior), c.date);
    EXPECT_EQ(Shown(form->TimeBehavior), c.time);
    // Date and Time share one caption, so it is expected when either of the two behaviour lists is
    // shown. It is looked up by its object name.
    EXPECT_EQ(Shown(form->findChild<QLabel*>("BehaviorLabel")), c.date || c.time);
    EXPECT_EQ(Shown(form->OtherDatabase), c.otherDatabase);
    EXPECT_EQ(Shown(form->BrowseOtherDatabaseButton), c.otherDatabase);
    EXPECT_EQ(Shown(form->OtherFieldNumber), c.otherField);
    EXPECT_EQ(Shown(form->ShowValueFrom), c.showValueFrom);
    EXPECT_EQ(Shown(form->Group), c.group);
    EXPECT_EQ(Shown(form->EditPopupsButton), c.editPopups);
    EXPECT_EQ(Shown(form->PopupsAppend), c.popupsAppend);
    EXPECT_EQ(Shown(form->Value1), c.calc);
    EXPECT_EQ(Shown(form->Value2), c.calc);
    EXPECT_EQ(Shown(form->Operation), c.calc);
    EXPECT_EQ(Shown(form->ResultFormat), c.calc);
    // A new Calculated field starts on "No Field": the constants are offered.
    EXPECT_EQ(Shown(form->Operand1), c.calc);
    EXPECT_EQ(Shown(form->LabelOf(form->Operand1)), c.calc);
    // The previous-record box belongs to a chosen operand field. With "No Field" selected it stays
    // hidden for all types, Calculated included.
    EXPECT_FALSE(Shown(form->PrevRecord1));
  }
}

TEST_F(FieldEditorFixture, AnOperandFieldOffersThePreviousRecordInsteadOfTheConstant) {
  // Slot 4 is not defined by the fixture, so this starts from an unused field.
  auto form = Edit(4);
  ChooseType(*form, FieldType::Calculated);
  // Row 0 is "No Field", which puts each slot one row further down: Count is slot 1 and so row 2.
  form->Value2->setCurrentIndex(2);  // "Count"
  EXPECT_TRUE(Shown(form->PrevRecord2));
  EXPECT_FALSE(Shown(form->Operand2));
  EXPECT_FALSE(Shown(form->LabelOf(form->Operand2)));
  // The two operands switch independently: choosing a field for the second leaves the constant of
  // the first on offer.
  EXPECT_TRUE(Shown(form->Operand1));
  form->Value2->setCurrentIndex(0);
  EXPECT_FALSE(Shown(form->PrevRecord2));
  EXPECT_TRUE(Shown(form->Operand2));
}

TEST_F(FieldEditorFixture, LoadsAStoredCalculatedField) {
  DefineField(database, {5, FieldType::Calculated, "Total"});
  // The definition is filled in through this reference before the editor opens, because LoadField
  // reads the values at that moment.
  FieldDefinition& field = database.Field(5);
  field.operand1 = 1;  // Count
  // The lowest bit stands for the first operand, so PrevRecord1 is the box expected to be checked.
  field.previousRecordBits = 1;
  // 255 marks an operand without a field. Slot numbers end at 29, so it cannot be mistaken for
  // one, and the constant's text is used instead.
  field.operand2 = 255;
  field.SetConstant2("2.5");
  field.operation = static_cast<std::uint8_t>(CalcOperation::Multiply);
  field.SetResultFormat(CalcResultFormat::TwoDecimals);
  auto form = Edit(5);
  // Slots count from 0 but the title counts from 1, so slot 5 is shown as field 6.
  EXPECT_EQ(form->windowTitle(), "Edit Field 6");
  EXPECT_EQ(form->FieldName->text(), "Total");
  EXPECT_EQ(form->FieldTypesList->currentText(), "Calculated");
  EXPECT_EQ(form->Value1->currentText(), "Count");
  EXPECT_TRUE(form->PrevRecord1->isChecked());
  EXPECT_EQ(form->Value2->currentText(), "No Field");
  EXPECT_EQ(form->Operand2->text(), "2.5");
  EXPECT_EQ(form->Operation->currentText(), "* (Multiply)");
  EXPECT_EQ(form->ResultFormat->currentText(), "To 2 Decimal Places");
  // Thirty slots and the leading "No Field" make 31 rows.
  EXPECT_EQ(form->Value1->count(), 31);
  EXPECT_EQ(form->FieldTypesList->count(), 16);
  // All sixteen types fit in the opened list, so none has to be scrolled to.
  EXPECT_EQ(form->FieldTypesList->maxVisibleItems(), 16);
}

TEST_F(FieldEditorFixture, APopUpFieldShowsItsItemsAndDefault) {
  // For a Pop-Up field operand1 holds the number of the default item, here 1 for Green.
  database.Field(2).operand1 = 1;
  auto form = Edit(2);
  // The two items are followed by an extra "No Value" row. The count is asserted first because the
  // rows are addressed by number below.
  ASSERT_EQ(form->DefaultValue->count(), 3);
  EXPECT_EQ(form->DefaultValue->itemText(2), "No Value");
  EXPECT_EQ(form->DefaultValue->currentText(), "Green");
  form->DefaultValue->setCurrentIndex(2);
  ASSERT_NE(form->ApplyField(), FieldApplied::Unchanged);
  // "No Value" is stored as 255 and not as its row. Row 2 would turn into a real item as soon as a
  // third one was added to the list.
  EXPECT_EQ(database.Field(2).operand1, 255);
}

TEST_F(FieldEditorFixture, TextToIntegerInAnEmptyDatabaseWritesWithoutAsking) {
  auto form = Edit(0);
  form->FieldName->setText("Amount");
  ChooseType(*form, FieldType::Integer);
  // Without records there is nothing to convert, so the result is Written rather than Converted,
  // and neither a question nor a progress window appears.
  EXPECT_EQ(form->ApplyField(), FieldApplied::Written);
  EXPECT_EQ(database.Field(0).type, FieldType::Integer);
  EXPECT_EQ(database.Field(0).Name(), "Amount");
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_TRUE(database.IsModified());
}

TEST_F(FieldEditorFixture, IntegerToPopUpWithRecordsAsksAndNoChangesNothing) {
  AddRecords();
  auto form = Edit(1);
  // The new name is there to show that No refuses the whole edit: the name must stay "Count" along
  // with the type and the values.
  form->FieldName->setText("Renamed");
  ChooseType(*form, FieldType::PopUp);
  // The answer is queued before ApplyField, which asks its question while it runs.
  prompts.answers = {Answer::No};
  EXPECT_EQ(form->ApplyField(), FieldApplied::Unchanged);
  EXPECT_EQ(
      prompts.Questions(),
      std::vector<std::string>{"Can't Switch these Field Types without data loss.  Continue?"});
  EXPECT_EQ(prompts.shown[0].title, "QUESTION");
  EXPECT_EQ(database.Field(1).type, FieldType::Integer);
  EXPECT_EQ(database.Field(1).Name(), "Count");
  EXPECT_EQ(Text(0, 1), "7");
  EXPECT_EQ(Text(1, 1), "-3");
  // This relies on AddRecords having cleared the flag, so even a change that was made and then
  // undone would show up if it marked the database.
  EXPECT_FALSE(database.IsModified());
}

TEST_F(FieldEditorFixture, IntegerToPopUpWithYesGivesUpTheValues) {
  AddRecords();
  auto form = Edit(1);
  ChooseType(*form, FieldType::PopUp);
  prompts.answers = {Answer::Yes};
  // Converted tells the caller that the records were rewritten, not just the definition.
  EXPECT_EQ(form->ApplyField(), FieldApplied::Converted);
  EXPECT_EQ(database.Field(1).type, FieldType::PopUp);
  EXPECT_EQ(database.Field(1).operand1, 255);  // "No Value" chosen for a new Pop-Up
  EXPECT_EQ(Text(0, 0), "12 apples");          // the other fields keep their values
}

// Changes into and out of Note clear "Popups Append"; other changes keep it.
TEST_F(FieldEditorFixture, NoteChangesClearPopupsAppend) {
  // A slot outside the fixture's four fields, so redefining it in each round disturbs none of
  // them.
  constexpr int kSlot = 5;
  const struct {
    FieldType from;
    FieldType to;
    // Whether a checked box is still checked after the change. Note to Date keeps it, although
    // Date does not show the box, and Note to Note is no change at all.
    bool kept;
  } cases[] = {
      {FieldType::Text, FieldType::Note, false},   {FieldType::Integer, FieldType::Note, false},
      {FieldType::Note, FieldType::Text, false},   {FieldType::Note, FieldType::Integer, false},
      {FieldType::Note, FieldType::Float, false},  {FieldType::Note, FieldType::DBPopup, false},
      {FieldType::Text, FieldType::DBPopup, true}, {FieldType::Note, FieldType::Date, true},
      {FieldType::Note, FieldType::Note, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(FieldTypeName(c.from)) + " to " + FieldTypeName(c.to));
    // The field is defined anew and its flag set in each round, so a box cleared by one case
    // cannot influence the next.
    DefineField(database, {kSlot, c.from, "Tried"});
    database.Field(kSlot).popupsAppend = 1;
    auto form = Edit(kSlot);
    // Without a checked box to begin with, the cases that expect it to be cleared would pass for
    // nothing.
    ASSERT_TRUE(form->PopupsAppend->isChecked());
    ChooseType(*form, c.to);
    EXPECT_EQ(form->PopupsAppend->isChecked(), c.kept);
    form->ApplyField();
    // The box alone is not enough: the stored flag has to follow it when the field is applied.
    EXPECT_EQ(database.Field(kSlot).popupsAppend, c.kept ? 1 : 0);
  }
}

TEST_F(FieldEditorFixture, EntriesAreKeptWithinTheirLimits) {
  // Numbers above the limit are cut to it: 300 becomes 254 and 200 becomes 160. Negative entries
  // and text that is not wholly a number become 0, so "7x" gives 0 and not 7. Spaces around a
  // number are ignored.
  const struct {
    const char* maxCharacters;
    const char* pixels;
    int storedMax;
    int storedPixels;
  } cases[] = {
      {"300", "200", 254, 160}, {"254", "160", 254, 160}, {"12", "5", 12, 5},
      {"abc", "7x", 0, 0},      {"-5", "-1", 0, 0},       {" 40 ", "99", 40, 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.maxCharacters) + " / " + c.pixels);
    // Each case opens a new form on the same field, which also shows that an earlier stored value
    // is overwritten.
    auto form = Edit(0);
    form->MaxCharacters->setText(c.maxCharacters);
    form->PixelsShown->setText(c.pixels);
    form->ApplyField();
    EXPECT_EQ(database.Field(0).maxChars, c.storedMax);
    EXPECT_EQ(database.Field(0).pixelsShown, c.storedPixels);
  }
  // These lengths limit what can be typed, while the cases above test what is stored. Three digits
  // still allow 200 pixels, so the cut to 160 is needed as well.
  auto form = Edit(0);
  EXPECT_EQ(form->PixelsShown->maxLength(), 3);
  EXPECT_EQ(form->FieldName->maxLength(), 19);
  EXPECT_EQ(form->OtherDatabase->maxLength(), 20);
  EXPECT_EQ(form->OtherFieldNumber->maxLength(), 2);
  EXPECT_EQ(form->Group->maxLength(), 3);
  EXPECT_EQ(form->Operand1->maxLength(), 8);
}

TEST_F(FieldEditorFixture, OtherFieldNumbersOutsideOneToThirtyAreFieldOne) {
  const struct {
    const char* entry;
    // The entry counts fields from 1 and the stored slot counts from 0, so "30" is stored as 29
    // and "7" as 6. The empty entry comes right after the 7, so its 0 must replace a stored 6.
    int stored;
  } cases[] = {{"0", 0}, {"31", 0}, {"1", 0}, {"30", 29}, {"7", 6}, {"", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    auto form = Edit(5);
    ChooseType(*form, FieldType::DBPopup);
    form->OtherDatabase->setText("Customers");
    form->OtherFieldNumber->setText(c.entry);
    // A negative group is stored as 0.
    form->Group->setText("-4");
    form->ApplyField();
    EXPECT_EQ(database.Field(5).otherField, c.stored);
    EXPECT_EQ(database.Field(5).OtherDatabaseName(), "Customers");
    EXPECT_EQ(database.Field(5).dbPopupGroup, 0);
  }
}

TEST_F(FieldEditorFixture, ACalculatedFieldWithAConstantStoresNoFieldAndTheText) {
  // The records are needed because applying the field must also calculate its value for each of
  // them.
  AddRecords();
  auto form = Edit(5);
  form->FieldName->setText("Total");
  ChooseType(*form, FieldType::Calculated);
  form->Value1->setCurrentIndex(2);  // Count, with the previous record...
  form->PrevRecord1->setChecked(true);
  form->Value1->setCurrentIndex(0);  // ...then "No Field": the box no longer counts
  form->Operand1->setText("12.5");
  form->Value2->setCurrentIndex(2);  // Count
  form->Operation->setCurrentIndex(static_cast<int>(CalcOperation::Add));
  form->ResultFormat->setCurrentIndex(static_cast<int>(CalcResultFormat::OneDecimal));
  form->ApplyField();
  const FieldDefinition& field = database.Field(5);
  EXPECT_EQ(field.type, FieldType::Calculated);
  EXPECT_EQ(field.operand1, 255);
  EXPECT_EQ(field.Constant1(), "12.5");
  EXPECT_EQ(field.operand2, 1);
  // PrevRecord1 was checked while Count was selected. Going back to "No Field" has to drop its
  // bit, or a constant would be marked as coming from the previous record.
  EXPECT_EQ(field.previousRecordBits, 0);
  EXPECT_EQ(field.ResultFormat(), CalcResultFormat::OneDecimal);
  // The new field was calculated for every record.
  EXPECT_EQ(Text(0, 5), "19.5");
  EXPECT_EQ(Text(1, 5), "9.5");
}

TEST_F(FieldEditorFixture, TwoConstantsBothSurvive) {
  auto form = Edit(5);
  ChooseType(*form, FieldType::Calculated);
  // Both operand lists are left on "No Field". The texts differ in value and length, so one
  // constant written over the other would be noticed.
  form->Operand1->setText("3");
  form->Operand2->setText("4.25");
  form->ApplyField();
  EXPECT_EQ(database.Field(5).Constant1(), "3");
  EXPECT_EQ(database.Field(5).Constant2(), "4.25");
}

TEST_F(FieldEditorFixture, TextToIntegerConvertsEveryRecordWithProgress) {
  AddRecords();
  auto form = Edit(0);
  ChooseType(*form, FieldType::Integer);
  // Text to Integer converts without asking, unlike Integer to Pop-Up.
  EXPECT_EQ(form->ApplyField(), FieldApplied::Converted);
  EXPECT_TRUE(prompts.Questions().empty());
  EXPECT_FALSE(prompts.Of(Kind::ProgressStart).empty());
  // Each progress window that was started must also be ended.
  EXPECT_EQ(prompts.Of(Kind::ProgressEnd).size(), prompts.Of(Kind::ProgressStart).size());

  TempFolder folder;
  // SaveToFile takes no path, so the name has to be set first. Reading the file into a second
  // database checks the converted records as they are stored, not just as the first one holds them
  // in memory.
  database.SetFileName(folder.File("Converted.PDB"));
  ASSERT_TRUE(database.SaveToFile());
  CorvellaPDB reloaded(context);
  ASSERT_TRUE(reloaded.LoadFromFile(folder.File("Converted.PDB")));
  EXPECT_EQ(reloaded.Field(0).type, FieldType::Integer);
  // Leading digits survive the conversion, so "12 apples" becomes 12, and text without a number
  // becomes 0.
  const char* expected[] = {"12", "0", "400"};
  for (int record = 0; record < 3; ++record) {
    SCOPED_TRACE(record);
    std::string text;
    reloaded.GetFieldText(record, 0, text);
    EXPECT_EQ(text, expected[record]);
    reloaded.GetFieldText(record, 1, text);
    // The field next to the converted one must read as before. A record rebuilt with the wrong
    // layout would show here.
    EXPECT_EQ(text, std::vector<std::string>({"7", "-3", "2"})[record]);
  }
}

TEST_F(FieldEditorFixture, ASortKeyIsResortedAfterItsChange) {
  AddRecords();
  // Setting the key does not sort anything by itself. The record with "x" was added second and
  // would come last as text, so finding it first proves that ApplyField sorted by the new numbers.
  database.Master().sortKeys[0] = {0, 1};  // Name, forward: "12 apples", "400", "x"
  auto form = Edit(0);
  ChooseType(*form, FieldType::Integer);  // now by number: x (0), 12, 400
  form->ApplyField();
  EXPECT_EQ(Text(0, 0), "0");
  EXPECT_EQ(Text(1, 0), "12");
  EXPECT_EQ(Text(2, 0), "400");
}

TEST_F(FieldEditorFixture, EditPopupsNeedsAccessAndRefillsTheDefaults) {
  auto form = Edit(2);
  // This takes the place of running the dialog. It presses New with "Blue" as the scripted item
  // text and returns 1, the value of QDialog::Accepted.
  form->runDialog = [](QDialog& dialog) {
    auto* editor = qobject_cast<TEditPopupList*>(&dialog);
    if (!editor) return 0;
    editor->askItemText = [](const std::string&) { return std::string("Blue"); };
    editor->NewButtonClick();
    return 1;
  };
  form->EditPopupsButtonClick();
  // Red, Green and Blue, followed by "No Value". The new item goes in before that last row.
  ASSERT_EQ(form->DefaultValue->count(), 4);
  EXPECT_EQ(form->DefaultValue->itemText(2), "Blue");
  EXPECT_EQ(form->DefaultValue->currentText(), "Red");  // the stored default, item 0
  EXPECT_EQ(database.GetPopupItemCount(2), 3);

  // Access is withdrawn only now, so the same button on the same form is seen both working and
  // refused.
  database.SetAccessLevel(AccessAction::EditPopups, AccessLevel::NoAccess);
  bool opened = false;
  form->runDialog = [&](QDialog&) {
    opened = true;
    return 1;
  };
  form->EditPopupsButtonClick();
  EXPECT_FALSE(opened);
  EXPECT_EQ(prompts.Messages(),
            std::vector<std::string>{
                "Sorry, You do Not have Security Access to Perform this Operation!"});
}

// Red, Green and Blue, a record holding each: deleting Green and then leaving the list
// editor with Escape (or its close button) changes neither the list nor any record.
TEST_F(FieldEditorFixture, EditPopupsLeftWithoutOkChangesNothing) {
  database.SetPopupItemText("Blue", 2, 2);
  database.SetPopupItemCount(2, 3);
  // A Pop-Up value is entered as the item's number and reads back as its text, so these records
  // show Red, Green and Blue.
  for (const char* item : {"0", "1", "2"}) AddTestRecord(database, {{2, item}});
  database.SetModified(false);
  // Both rounds use the same database, so the second also depends on the first having left it
  // untouched.
  for (bool byEscape : {true, false}) {
    SCOPED_TRACE(byEscape ? "Escape" : "close button");
    auto form = Edit(2);
    form->runDialog = [byEscape](QDialog& dialog) {
      auto* editor = qobject_cast<TEditPopupList*>(&dialog);
      if (!editor) return 0;
      editor->PopupList()->setCurrentRow(1);  // Green
      editor->DeleteButtonClick();
      editor->SortPopupCheckbox()->click();
      // The dialog has to be visible here: QDialog turns close() into a rejection only while it is
      // shown.
      editor->show();
      if (byEscape) {
        QTest::keyClick(editor, Qt::Key_Escape);
      } else {
        editor->close();
      }
      // Passes on the dialog's own result, as running it would, so the form learns that OK was not
      // used.
      return editor->result();
    };
    form->EditPopupsButtonClick();
    EXPECT_EQ(Text(0, 2), "Red");
    // The middle record matters most, because it holds the deleted item. Blue checks that later
    // items were not renumbered either.
    EXPECT_EQ(Text(1, 2), "Green");
    EXPECT_EQ(Text(2, 2), "Blue");
    EXPECT_EQ(database.GetPopupItemCount(2), 3);
    EXPECT_EQ(database.Master().sortPopups[2], 0);
    EXPECT_FALSE(database.IsModified());
  }
}

TEST_F(FieldEditorFixture, BrowseTakesTheNameOfADatabaseFileOnly) {
  TempFolder folder;
  CorvellaPDB other;
  other.InitMasterRecord();
  other.SetDatabaseName("Customers");
  other.SetFileName(folder.File("Cust.PDB"));
  ASSERT_TRUE(other.SaveToFile());
  // The extension is right but the content is not a database, so the form has to look inside the
  // file instead of trusting its name.
  const std::string junk = folder.Write("Junk.PDB", std::string(200, 'x'));

  auto form = Edit(5);
  ChooseType(*form, FieldType::Linked);
  // One answer for each press of the button, in this order: a database, the junk file, and nullopt
  // for a cancelled dialog.
  prompts.files = {folder.File("Cust.PDB"), junk, std::nullopt};
  form->BrowseOtherDatabaseButtonClick();
  EXPECT_EQ(form->OtherDatabase->text(), "Customers");
  const FileDialogRequest request = prompts.Of(Kind::File).at(0).file;
  EXPECT_EQ(request.filter, "PDB Files (*.PDB)|*.PDB|All Files (*.*)|*.*");
  EXPECT_EQ(request.defaultExtension, "PDB");
  form->BrowseOtherDatabaseButtonClick();  // no database of ours: nothing changes
  EXPECT_EQ(form->OtherDatabase->text(), "Customers");
  // The second dialog starts from the file chosen in the first.
  EXPECT_EQ(prompts.Of(Kind::File).at(1).file.presetName, folder.File("Cust.PDB"));
  form->BrowseOtherDatabaseButtonClick();  // cancelled
  EXPECT_EQ(form->OtherDatabase->text(), "Customers");
  EXPECT_TRUE(prompts.Messages().empty());
}

// The column menu's "Field Properties" edits the clicked column's field and refills the grid.
TEST_F(FrameFixture, FieldPropertiesRenamesTheColumn) {
  TDBListView* view = Open(files.Write("Birds.PDB", "Birds", {"Robin", "Wren"}));
  ASSERT_NE(view, nullptr);
  // Stands in for the click on the column header that normally selects the field.
  view->SelectedField = 0;
  // The step is queued first and runs when the command opens its dialog. Returning Accepted makes
  // the command keep the edits.
  dialogs.steps.push_back(DialogScript::For<TEditFieldForm>([](TEditFieldForm& form) {
    EXPECT_EQ(form.FieldName->text(), "Name");
    form.FieldName->setText("Bird");
    form.PixelsShown->setText("70");
    return static_cast<int>(QDialog::Accepted);
  }));
  view->FieldPropertiesClick();
  EXPECT_EQ(dialogs.shown, std::vector<std::string>{"TEditFieldForm"});
  EXPECT_EQ(view->Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole), "Bird");
  // The grid draws two screen pixels for each stored one, so 70 gives a column of 140.
  EXPECT_EQ(view->Grid()->columnWidth(0), 140);
  EXPECT_EQ(view->StatusText(1), "Modified");

  view->Database->SetAccessLevel(AccessAction::DBProperties, AccessLevel::NoAccess);
  view->FieldPropertiesClick();
  // Still the one dialog from before: the refused command shows its message without opening the
  // editor.
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(prompts.Messages(),
            std::vector<std::string>{
                "Sorry, You do Not have Security Access to Perform this Operation!"});
}

}  // namespace
}  // namespace corvella::test
