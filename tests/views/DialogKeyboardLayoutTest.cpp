// The database design and report dialogs, in English and in German, shown at the smallest and
// the largest preference font: no text is cut off, OK is the default button, the tab key walks the
// controls from top to bottom (left to right within a row), Enter is OK and Escape is Cancel, and
// every control shown can be reached with its own Alt+letter.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "AltLetters.h"
#include "ScopedLanguage.h"
#include "engine/CorvellaPDB.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabases.h"
#include "views/TAuthorForm.h"
#include "views/TConfigureShortcuts.h"
#include "views/TDBListView.h"
#include "views/TDBProperties.h"
#include "views/TEditFieldForm.h"
#include "views/TEditFieldOrderForm.h"
#include "views/TFindReplaceForm.h"
#include "views/TReportResultsForm.h"
#include "views/TSecurityForm.h"
#include "views/TSelectReportFieldForm.h"

namespace corvella::test {
namespace {

// Slots: 0 Integer "Quantity on hand", 1 Float "Price", 2 Calculated "Value" (constant
// operands), 3 DB Popup "Supplier", 4 Link "Orders", 5 Date "Counted".
class DialogKeyboardLayoutTest : public ::testing::Test {
 public:
  // The order matters: the context is filled before the database gets it, and InitMasterRecord()
  // makes the settings that DefineField() adds to. The one record gives the dialogs and the search
  // something to work on.
  DialogKeyboardLayoutTest() {
    context.prompts = &prompts;
    context.formats = &formats;
    database.SetContext(context);
    database.InitMasterRecord();
    DefineField(database, {0, FieldType::Integer, "Quantity on hand"});
    DefineField(database, {1, FieldType::Float, "Price"});
    DefineField(database, {2, FieldType::Calculated, "Value"});
    DefineField(database, {3, FieldType::DBPopup, "Supplier"});
    DefineField(database, {4, FieldType::Link, "Orders"});
    DefineField(database, {5, FieldType::Date, "Counted"});
    FieldDefinition& value = database.Field(2);
    value.operand1 = 255;
    value.operand2 = 255;
    AddTestRecord(database, {{0, "3"}, {1, "2.5"}});
  }
  // The font belongs to the whole application, so a size set by one test would otherwise carry
  // over into those that run after it.
  ~DialogKeyboardLayoutTest() override { QApplication::setFont(original); }

  // Public, like the two functions below, because the dialog cases call it from outside the class.
  // The type's controls are shown after the field is loaded, as they depend on what was loaded.
  std::unique_ptr<QDialog> FieldEditor(int slot) {
    auto form = std::make_unique<TEditFieldForm>(prompts);
    form->LoadField(database.Master(), slot, database);
    form->ShowTypeControls();
    return form;
  }
  CorvellaPDB& Database() { return database; }
  ScriptedPrompts& Prompts() { return prompts; }

 protected:
  ScriptedPrompts prompts;
  FormatSettings formats;
  EngineContext context;
  CorvellaPDB database;
  // Read while the fixture is being built, before a test sets another font, so it holds the font
  // to go back to.
  const QFont original = QApplication::font();
};

// A widget's own position is relative to its parent, so a control in a group box cannot be
// compared directly with one outside it. Here all places are given in the dialog's coordinates.
QRect PlaceIn(const QWidget& dialog, const QWidget& widget) {
  return QRect(widget.mapTo(&dialog, QPoint(0, 0)), widget.size());
}

// Every shown text has at least the room it asks for.
void ExpectNoClippedText(QDialog& dialog) {
  for (QWidget* widget : dialog.findChildren<QWidget*>()) {
    // Hidden controls are not laid out, so their sizes say nothing.
    if (!widget->isVisible()) continue;
    QString text;
    QSize needed;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      text = label->text();
      needed = label->sizeHint();
      // A label that wraps may be narrower than its hint as long as it is tall enough for the
      // lines it then needs, so only the height at its present width is asked for.
      if (label->wordWrap()) needed = QSize(0, label->heightForWidth(label->width()));
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      text = button->text();
      needed = button->sizeHint();
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
      text = group->title();
      // A group box takes its title into account in its minimum size, while its content is looked
      // at widget by widget in this same loop.
      needed = group->minimumSizeHint();
    } else {
      continue;
    }
    // A button or label without a text has nothing that could be cut off.
    if (text.isEmpty()) continue;
    SCOPED_TRACE(text.toStdString());
    EXPECT_GE(widget->width(), needed.width());
    EXPECT_GE(widget->height(), needed.height());
  }
}

// The controls the tab key reaches, in the order it reaches them, from the top left one.
std::vector<QWidget*> TabOrder(QDialog& dialog) {
  std::vector<QWidget*> chain;
  // The focus chain is a ring through the dialog itself, so coming back to the dialog ends the
  // walk. It also holds widgets the tab key passes over, which are left out below.
  for (QWidget* widget = dialog.nextInFocusChain(); widget != &dialog;
       widget = widget->nextInFocusChain()) {
    // A widget with a focus proxy hands the focus on to another one, so counting both would list
    // one stop twice. The window check leaves out widgets that stand in a window of their own.
    if (widget->window() != &dialog || !widget->isVisible() || !widget->isEnabled() ||
        widget->focusProxy() || !(widget->focusPolicy() & Qt::TabFocus)) {
      continue;
    }
    chain.push_back(widget);
  }
  // Compares the tops first and the left edges only when the tops are equal.
  auto first = std::min_element(chain.begin(), chain.end(), [&](QWidget* a, QWidget* b) {
    const QRect ra = PlaceIn(dialog, *a), rb = PlaceIn(dialog, *b);
    return std::pair(ra.top(), ra.left()) < std::pair(rb.top(), rb.left());
  });
  // The ring has no first stop of its own, so it is turned and not sorted: C, A, B with A at the
  // top left becomes A, B, C, and a wrong order stays visible. An empty chain passes through
  // unchanged.
  std::rotate(chain.begin(), first, chain.end());
  return chain;
}

void ExpectTopToBottom(QDialog& dialog) {
  const std::vector<QWidget*> chain = TabOrder(dialog);
  ASSERT_FALSE(chain.empty());
  for (std::size_t i = 1; i < chain.size(); ++i) {
    const QRect a = PlaceIn(dialog, *chain[i - 1]), b = PlaceIn(dialog, *chain[i]);
    SCOPED_TRACE(chain[i - 1]->objectName().toStdString() + " -> " +
                 chain[i]->objectName().toStdString());
    // Two controls share a row when their heights overlap, even if their tops differ. One from 10
    // to 30 and the next from 12 to 28 are in one row, so the second must be further right. If the
    // next began at 34 it would be in a new row, and its middle must be lower.
    const bool sameRow = b.top() < a.bottom() && a.top() < b.bottom();
    if (sameRow) {
      EXPECT_GT(b.left(), a.left());
    } else {
      EXPECT_GT(b.center().y(), a.center().y());
    }
  }
}

// Gives null when no button is the default, so callers check the result before using it.
QPushButton* DefaultButton(QDialog& dialog) {
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
    if (button->isDefault()) return button;
  }
  return nullptr;
}

// A function makes the dialog because the language and the font have to be set first, and each
// font size needs a new dialog.
struct DialogCase {
  const char* name;
  std::function<std::unique_ptr<QDialog>(DialogKeyboardLayoutTest&)> make;
  const char* language = nullptr;  // a locale ("de_DE"), or English
};

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in Test a second time.
class EachDialog : public DialogKeyboardLayoutTest,
                   public ::testing::WithParamInterface<DialogCase> {};

TEST_P(EachDialog, FitsItsTextsAndWorksFromTheKeyboard) {
  // Comes before the dialogs are made, as they take their texts while they are built, and stays in
  // force for both font sizes.
  const ScopedLanguage language(GetParam().language);
  for (int points : {8, 14}) {
    SCOPED_TRACE(points);
    QFont font = original;
    font.setPointSize(points);
    QApplication::setFont(font);
    std::unique_ptr<QDialog> dialog = GetParam().make(*this);
    dialog->show();
    // Lets the layout settle, so that the sizes and places measured next are the final ones.
    QApplication::processEvents();
    ExpectNoClippedText(*dialog);
    ExpectTopToBottom(*dialog);
    ExpectEveryControlHasItsOwnKey(*dialog);
    QPushButton* ok = DefaultButton(*dialog);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->objectName(), "OK");

    // Escape leaves the dialog as Cancel does.
    ASSERT_NE(dialog->focusWidget(), nullptr);
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // Enter in the control that has the focus when the dialog opens is OK.
    dialog->show();
    QApplication::processEvents();
    ASSERT_NE(dialog->focusWidget(), nullptr);
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Neither leaving the dialog nor confirming it unchanged may bring up a message.
    EXPECT_TRUE(prompts.shown.empty());
  }
}

// The field editor shows other controls for each type; the keys stay apart for each of them,
// and for a calculation on two fields (which offers "Previous Record" twice).
void ExpectFieldEditorKeysApartForEveryType(DialogKeyboardLayoutTest& test) {
  std::unique_ptr<QDialog> dialog = test.FieldEditor(2);
  auto& form = static_cast<TEditFieldForm&>(*dialog);
  form.show();
  for (int code = 0; code < kFieldTypeCount; ++code) {
    SCOPED_TRACE(FieldTypeName(static_cast<FieldType>(code)));
    // The position in the list is the type's number, so the loop visits every type.
    form.FieldTypesList->setCurrentIndex(code);
    QApplication::processEvents();
    ExpectEveryControlHasItsOwnKey(form);
  }
  // The loop has left another type selected, and the choice of operands belongs to the calculated
  // type.
  form.FieldTypesList->setCurrentIndex(static_cast<int>(FieldType::Calculated));
  form.Value1->setCurrentIndex(1);
  form.Value2->setCurrentIndex(2);
  QApplication::processEvents();
  // Makes sure that the two selections really brought up both controls. Without them the last
  // check would pass without having met the doubled text.
  ASSERT_TRUE(form.PrevRecord1->isVisible());
  ASSERT_TRUE(form.PrevRecord2->isVisible());
  ExpectEveryControlHasItsOwnKey(form);
}

TEST_F(DialogKeyboardLayoutTest, FieldEditorKeysStayApartForEveryType) {
  ExpectFieldEditorKeysApartForEveryType(*this);
}

TEST_F(DialogKeyboardLayoutTest, FieldEditorKeysStayApartForEveryTypeInGerman) {
  // Set before the shared function makes its form, so that the German letters are the ones
  // compared.
  const ScopedLanguage german("de_DE");
  ExpectFieldEditorKeysApartForEveryType(*this);
}

// Building the list makes no dialog: each entry is only a function that gets the running test's
// fixture. An entry therefore finds the database and the prompts of that test, and a dialog added
// here is checked in both languages.
std::vector<DialogCase> DesignAndReportDialogCases(const char* language) {
  std::vector<DialogCase> cases = {
      DialogCase{"FieldEditorCalculated",
                 [](DialogKeyboardLayoutTest& t) { return t.FieldEditor(2); }},
      DialogCase{"FieldEditorDBPopup",
                 [](DialogKeyboardLayoutTest& t) { return t.FieldEditor(3); }},
      DialogCase{"FieldEditorLink", [](DialogKeyboardLayoutTest& t) { return t.FieldEditor(4); }},
      DialogCase{"FieldEditorDate", [](DialogKeyboardLayoutTest& t) { return t.FieldEditor(5); }},
      DialogCase{"FieldOrder",
                 [](DialogKeyboardLayoutTest& t) -> std::unique_ptr<QDialog> {
                   // Needs only the master record, so it is the one form here, beside the author
                   // form, that is made without the prompts.
                   auto form = std::make_unique<TEditFieldOrderForm>();
                   form->LoadOrder(t.Database().Master());
                   return form;
                 }},
      DialogCase{"Properties",
                 [](DialogKeyboardLayoutTest& t) -> std::unique_ptr<QDialog> {
                   auto dialog = std::make_unique<TDBProperties>(t.Prompts());
                   dialog->LoadProperties(t.Database().Master(), "Stock", t.Database());
                   return dialog;
                 }},
      DialogCase{"Author",
                 [](DialogKeyboardLayoutTest&) -> std::unique_ptr<QDialog> {
                   auto form = std::make_unique<TAuthorForm>();
                   form->Load("A. Keeper", "Counted every Monday");
                   return form;
                 }},
      DialogCase{"Security",
                 [](DialogKeyboardLayoutTest& t) -> std::unique_ptr<QDialog> {
                   auto form = std::make_unique<TSecurityForm>(t.Prompts());
                   form->LoadSecurity(t.Database().Master());
                   return form;
                 }},
      DialogCase{"ReportFieldChoice",
                 [](DialogKeyboardLayoutTest& t) -> std::unique_ptr<QDialog> {
                   auto form = std::make_unique<TSelectReportFieldForm>(t.Database(), t.Prompts());
                   return form;
                 }},
      DialogCase{"ConfigureShortcuts",
                 [](DialogKeyboardLayoutTest& t) -> std::unique_ptr<QDialog> {
                   std::vector<TConfigureShortcuts::Command> commands = {{"FileClose", "Close"},
                                                                         {"EditFind", "Find"}};
                   return std::make_unique<TConfigureShortcuts>(
                       commands,
                       ShortcutBindings({"FileClose", "EditFind"}, ShortcutScheme::Default),
                       t.Prompts());
                 }},
      DialogCase{"ReportResults",
                 [](DialogKeyboardLayoutTest& t) -> std::unique_ptr<QDialog> {
                   auto form = std::make_unique<TReportResultsForm>(t.Prompts());
                   form->ShowResults("Quantity on hand",
                                     {"Report for Quantity on hand", "Number of Entries:  1"});
                   return form;
                 }},
  };
  // Set in one place so that the entries above need not repeat it. The text is not copied, so it
  // has to last as long as the cases do, as a string literal does.
  for (DialogCase& dialogCase : cases) dialogCase.language = language;
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<DialogCase>& info) {
  return info.param.name;
}

// Find and Replace is a window beside the list, not a question: Find Next is its default
// button, Escape closes it, and Replace All is Alt+A in both languages.
TEST_F(DialogKeyboardLayoutTest, FindAndReplaceFitsItsTextsAndWorksFromTheKeyboard) {
  // The cast gives the list one type, as a bare nullptr and a text do not agree on one. Null
  // stands for English here too.
  for (const char* language : {static_cast<const char*>(nullptr), "de_DE"}) {
    SCOPED_TRACE(language ? language : "English");
    const ScopedLanguage scoped(language);
    for (int points : {8, 14}) {
      SCOPED_TRACE(points);
      QFont font = original;
      font.setPointSize(points);
      QApplication::setFont(font);
      // The form refers to the view, so the view is declared first and destroyed last. Both are
      // made anew for each size, after the font is set.
      TDBListView view(nullptr, prompts);
      // Each round works on its own copy, so the fixture's database stays as it was built.
      view.Database = std::make_shared<CorvellaPDB>(database);
      view.Database->SetLoaded(true);
      TFindReplaceForm form(view, prompts);
      form.FindText()->setText("3");  // the buttons act once there is a text
      form.Open();
      QApplication::processEvents();
      ExpectNoClippedText(form);
      ExpectTopToBottom(form);
      ExpectEveryControlHasItsOwnKey(form);
      QPushButton* findNext = DefaultButton(form);
      ASSERT_NE(findNext, nullptr);
      EXPECT_EQ(findNext->objectName(), "FindNextButton");
      // The letter is read from the text the button shows, so this tests the translation and not
      // just the English text.
      EXPECT_EQ(QKeySequence::mnemonic(form.Button("ReplaceAllButton")->text()),
                QKeySequence("Alt+A"));
      ASSERT_NE(form.focusWidget(), nullptr);
      QTest::keyClick(form.focusWidget(), Qt::Key_Escape);
      EXPECT_FALSE(form.isVisible());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DesignAndReportDialogs, EachDialog,
                         ::testing::ValuesIn(DesignAndReportDialogCases(nullptr)), CaseName);
// The case names are the same in both languages, so the name in front is what keeps the German
// tests apart from the English ones.
INSTANTIATE_TEST_SUITE_P(DesignAndReportDialogsInGerman, EachDialog,
                         ::testing::ValuesIn(DesignAndReportDialogCases("de_DE")), CaseName);

}  // namespace
}  // namespace corvella::test
