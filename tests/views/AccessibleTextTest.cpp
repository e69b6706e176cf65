// What a screen reader is told about the texts of line edits, spin boxes and combo boxes:
// the word, sentence, line or character at, before and after every offset (the ends, past
// them, the caret) is answered at once and lies inside the text, the text can be changed
// only as typing could change it, and a scroll area has no child past its last one.  The
// toolkit's own text interface looped for good at the end of a text and at a text without
// a word (","), and its scroll area read past the end of its children.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "views/AccessibleLineEdit.h"
#include "views/AccessibleScrollArea.h"
#include "views/AccessibleSpinBox.h"
#include "views/AccessibleTextItems.h"

namespace corvella::test {
namespace {

// Ends the test program when a call does not return in time: a call that loops for good
// would otherwise hold the whole test run.
class Watchdog {
 public:
  // The members are built in the order they are declared, and thread_ is declared last, so the
  // mutex, the condition variable and the step number exist before Watch() first uses them. Moving
  // thread_ further up in the class would let the new thread read members that are not built yet.
  explicit Watchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { Watch(); }) {}
  // done_ is set under the mutex, so the change cannot fall between Watch() testing its condition
  // and going to sleep. The inner block gives the mutex back before the join: Watch() has to take
  // it again to wake up and leave its loop, and joining while holding it would block both threads.
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
    // A std::thread that is destroyed while it can still be joined ends the program, so the wait
    // here is required.
    thread_.join();
  }
  // Starts the time limit anew: the raised step_ wakes Watch(), which leaves its wait and begins
  // another. The limit therefore holds for each announced call and not for the whole test, and a
  // test has to announce a call before it makes it.
  void Doing(const std::string& what) {
    std::lock_guard<std::mutex> lock(mutex_);
    doing_ = what;
    ++step_;
    changed_.notify_all();
  }

 private:
  // Waits for a new step or the end. The wait gives false only when the whole limit has passed
  // with neither, and the mutex is free while the thread sleeps, so Doing() is not held up.
  void Watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!done_) {
      // Kept from before the wait, so the condition can tell a new step from a chance wake-up. A
      // chance wake-up leaves the deadline of this wait as it was.
      const long step = step_;
      if (!changed_.wait_for(lock, limit_, [&] { return done_ || step_ != step; })) {
        std::fprintf(stderr, "no answer within %lld s to %s\n",
                     static_cast<long long>(limit_.count()), doing_.c_str());
        // The test's own thread is stuck inside the call and cannot be unwound, so the process
        // ends without running destructors or exit handlers. The failure code tells the caller
        // that the run did not pass.
        std::_Exit(1);
      }
    }
  }
  std::chrono::seconds limit_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string doing_ = "nothing yet";
  long step_ = 0;
  bool done_ = false;
  std::thread thread_;
};

// One question about a text and its full answer. The item covers the characters from start up to
// but not including end, and "no item" is an empty text with -1 for both. Offsets count the
// characters of the QString and not the UTF-8 bytes of the literal: "Zoë" is four bytes long but
// ends at 3.
struct ItemCase {
  const char* name;
  const char* text;
  int offset;
  QAccessible::TextBoundaryType boundary;
  enum { At, Before, After } which;
  const char* expected;
  int start;
  int end;
};

constexpr auto kWord = QAccessible::WordBoundary;
constexpr auto kChar = QAccessible::CharBoundary;
constexpr auto kSentence = QAccessible::SentenceBoundary;
constexpr auto kLine = QAccessible::LineBoundary;

// In "Hex bolt M8" the words lie at 0-3, 4-8 and 9-11, and the spaces between them, 3-4 and 8-9,
// are items of their own. So the item before the end is the space at 8: the end belongs to "M8",
// and the space stands before that word. Characters differ: the end holds none, so At finds
// nothing there while Before finds the last one. An offset of -1 means the end, but -5 lies
// outside.
const ItemCase kItems[] = {
    {"WordInside", "Hex bolt M8", 1, kWord, ItemCase::At, "Hex", 0, 3},
    {"SpaceBetweenWords", "Hex bolt M8", 3, kWord, ItemCase::At, " ", 3, 4},
    {"WordAtTheEnd", "Hex bolt M8", 11, kWord, ItemCase::At, "M8", 9, 11},
    {"WordAtTheEndAsMinusOne", "Hex bolt M8", -1, kWord, ItemCase::At, "M8", 9, 11},
    {"WordBeforeTheEnd", "Hex bolt M8", 11, kWord, ItemCase::Before, " ", 8, 9},
    {"NoWordAfterTheEnd", "Hex bolt M8", 11, kWord, ItemCase::After, "", -1, -1},
    {"WordAfter", "Hex bolt M8", 0, kWord, ItemCase::After, " ", 3, 4},
    {"NoWordBeforeTheStart", "Hex bolt M8", 0, kWord, ItemCase::Before, "", -1, -1},
    {"CommaAlone", ",", 0, kWord, ItemCase::At, ",", 0, 1},
    {"CommaAloneAtItsEnd", ",", 1, kWord, ItemCase::At, ",", 0, 1},
    {"AccentedWord", "Grüße, Zoë", 8, kWord, ItemCase::At, "Zoë", 7, 10},
    {"NoCharacterAtTheEnd", "Zoë", 3, kChar, ItemCase::At, "", -1, -1},
    {"CharacterBeforeTheEnd", "Zoë", 3, kChar, ItemCase::Before, "ë", 2, 3},
    {"CharacterAfter", "Zoë", 0, kChar, ItemCase::After, "o", 1, 2},
    {"SentenceAtTheEnd", "One. Two", 8, kSentence, ItemCase::At, "Two", 5, 8},
    {"SentenceBefore", "One. Two", 6, kSentence, ItemCase::Before, "One. ", 0, 5},
    {"LineWithItsBreak", "first\nsecond", 2, kLine, ItemCase::At, "first\n", 0, 6},
    {"LineAfter", "first\nsecond", 2, kLine, ItemCase::After, "second", 6, 12},
    {"PastTheEnd", "Hex", 4, kWord, ItemCase::At, "", -1, -1},
    {"BeforeTheStart", "Hex", -5, kWord, ItemCase::Before, "", -1, -1},
    {"EmptyText", "", 0, kWord, ItemCase::At, "", -1, -1},
    {"Widest", "Hex", INT_MAX, kSentence, ItemCase::After, "", -1, -1},
};

// GoogleTest finds this function through the namespace of ItemCase. Without it a failing case
// would be printed as the raw bytes of the struct.
void PrintTo(const ItemCase& item, std::ostream* out) {
  *out << item.name;
}

class AccessibleTextItemsTest : public ::testing::TestWithParam<ItemCase> {};

TEST_P(AccessibleTextItemsTest, FindsTheItem) {
  const ItemCase& item = GetParam();
  const QString text = QString::fromUtf8(item.text);
  // No row expects 99, so a search that leaves start or end unset fails, also when it finds no
  // item and should have set both to -1.
  int start = 99;
  int end = 99;
  QString found;
  switch (item.which) {
    case ItemCase::At:
      found = AccessibleTextItems::At(text, item.offset, item.boundary, &start, &end);
      break;
    case ItemCase::Before:
      found = AccessibleTextItems::Before(text, item.offset, item.boundary, &start, &end);
      break;
    case ItemCase::After:
      found = AccessibleTextItems::After(text, item.offset, item.boundary, &start, &end);
      break;
  }
  EXPECT_EQ(found, QString::fromUtf8(item.expected));
  EXPECT_EQ(start, item.start);
  EXPECT_EQ(end, item.end);
}

// The row names become part of the test names, so they must be unique within the table and made of
// letters and digits, without spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Texts, AccessibleTextItemsTest, ::testing::ValuesIn(kItems),
                         [](const auto& info) { return std::string(info.param.name); });

// The table holds functions and not widgets because it is built before main() runs, and a QWidget
// may be made only once a QApplication exists. The parent given to the function owns the new
// widget.
struct TextWidgetCase {
  const char* name;
  std::function<QWidget*(QWidget* parent)> make;
};

// Beside ordinary texts the table has the awkward ones: an empty text, a text of one comma that
// holds no word, and a password whose shown characters differ from its real ones.
const TextWidgetCase kTextWidgets[] = {
    {"LineEdit",
     [](QWidget* parent) { return new QLineEdit(QString::fromUtf8("Hex bolt M8, Zoë"), parent); }},
    {"LineEditWithAComma", [](QWidget* parent) { return new QLineEdit(",", parent); }},
    {"EmptyLineEdit", [](QWidget* parent) { return new QLineEdit(parent); }},
    {"PasswordEdit",
     [](QWidget* parent) {
       auto* edit = new QLineEdit("secret words", parent);
       edit->setEchoMode(QLineEdit::Password);
       return edit;
     }},
    {"SpinBox",
     [](QWidget* parent) {
       auto* box = new QSpinBox(parent);
       // The range comes before the value: a new spin box allows 0 to 99, so 120 set first would
       // be cut to 99.
       box->setRange(-5, 500);
       box->setValue(120);
       return box;
     }},
    {"DecimalSpinBox",
     [](QWidget* parent) {
       auto* box = new QDoubleSpinBox(parent);
       box->setValue(3.25);
       return box;
     }},
    {"DateEdit", [](QWidget* parent) { return new QDateEdit(QDate(2024, 5, 17), parent); }},
    {"TimeEdit", [](QWidget* parent) { return new QTimeEdit(QTime(13, 5, 9), parent); }},
    {"ComboBox",
     [](QWidget* parent) {
       auto* combo = new QComboBox(parent);
       // The first item added to an empty combo box becomes its current one, so the text asked
       // about is "Fasteners, Zoë" and the comma is only in the list.
       combo->addItems({QString::fromUtf8("Fasteners, Zoë"), ","});
       return combo;
     }},
    {"ComboBoxShowingAComma",
     [](QWidget* parent) {
       auto* combo = new QComboBox(parent);
       combo->addItems({","});
       return combo;
     }},
    {"EditableComboBox",
     [](QWidget* parent) {
       auto* combo = new QComboBox(parent);
       // An editable combo box holds a line edit of its own, so its text can come by another way
       // than that of the plain combo boxes above.
       combo->setEditable(true);
       combo->addItems({"Tools and more"});
       return combo;
     }},
};

void PrintTo(const TextWidgetCase& widget, std::ostream* out) {
  *out << widget.name;
}

class AccessibleTextWidgetTest : public ::testing::TestWithParam<TextWidgetCase> {
 protected:
  // This is done in SetUp() and not in a constructor because ASSERT_NE returns from its function,
  // which a constructor does not allow. When one of them fails, the test body is skipped, so the
  // tests can use text without asking whether it is null.
  void SetUp() override {
    widget = GetParam().make(&window);
    new QVBoxLayout(&window);
    window.layout()->addWidget(widget);
    window.show();
    face = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(face, nullptr);
    text = face->textInterface();
    ASSERT_NE(text, nullptr);
  }
  // Owns the widget under test as its child. The two interfaces below belong to the toolkit, which
  // is why nothing here deletes them.
  QWidget window;
  QWidget* widget = nullptr;
  QAccessibleInterface* face = nullptr;
  QAccessibleTextInterface* text = nullptr;
};

// Every boundary kind at every edge, the caret at the end included, answers at once with
// an item inside the text (or none).
TEST_P(AccessibleTextWidgetTest, EveryItemQuestionIsAnsweredInsideTheText) {
  Watchdog watchdog(std::chrono::seconds(10));
  const int size = text->characterCount();
  // With the caret at the end, a question that is answered from the caret's place is asked just
  // where the text stops.
  text->setCursorPosition(size);
  using Question =
      QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
  // The three functions share one signature, so one loop can put the same questions to each.
  // Calling through a pointer to a virtual member still reaches the widget's own override.
  const std::pair<const char*, Question> questions[] = {
      {"textAtOffset", &QAccessibleTextInterface::textAtOffset},
      {"textBeforeOffset", &QAccessibleTextInterface::textBeforeOffset},
      {"textAfterOffset", &QAccessibleTextInterface::textAfterOffset}};
  for (const auto& [name, question] : questions) {
    for (auto boundary :
         {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
          QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
      // For an empty text several of these coincide: size / 2 is 0 and size - 1 is -1. The two
      // extreme numbers catch an answer that adds to or subtracts from the offset before it checks
      // the range.
      for (int offset : {-2, -1, 0, 1, size / 2, size - 1, size, size + 1, INT_MIN, INT_MAX}) {
        const std::string what = std::string(GetParam().name) + " " + name + "(" +
                                 std::to_string(offset) + ", boundary " +
                                 std::to_string(int(boundary)) + ")";
        SCOPED_TRACE(what);
        // Announced before the call, so that a question that never returns is named in the
        // watchdog's message.
        watchdog.Doing(what);
        int start = 99;
        int end = 99;
        const QString item = (text->*question)(offset, boundary, &start, &end);
        // "No item" has to be told in all three results at once. Otherwise the range must lie
        // inside the text, and values left at 99 fail there because every text in the table is
        // shorter than that.
        if (start == -1) {
          EXPECT_EQ(end, -1);
          EXPECT_TRUE(item.isEmpty());
        } else {
          EXPECT_GE(start, 0);
          EXPECT_LE(start, end);
          EXPECT_LE(end, size);
          // The item must be the very piece that text() gives for the same range. This holds for
          // the password too, as both sides come from the same interface.
          EXPECT_EQ(item, text->text(start, end));
        }
      }
    }
  }
}

// Characters, the text and its attributes at and past each edge: bounded answers.
TEST_P(AccessibleTextWidgetTest, OffsetsPastTheEdgesAreAnswered) {
  Watchdog watchdog(std::chrono::seconds(10));
  const int size = text->characterCount();
  for (int offset : {INT_MIN, -2, -1, 0, size - 1, size, size + 1, INT_MAX}) {
    watchdog.Doing(std::string(GetParam().name) + " offset " + std::to_string(offset));
    (void)text->characterRect(offset);
    int start = 0;
    int end = 0;
    (void)text->attributes(offset, &start, &end);
    EXPECT_LE(end, size);
    EXPECT_LE(text->text(offset, INT_MAX).size(), size);
    EXPECT_LE(text->text(INT_MIN, offset).size(), size);
    // The caret may be sent anywhere but has to come to rest between 0 and size, both included.
    text->setCursorPosition(offset);
    EXPECT_GE(text->cursorPosition(), 0);
    EXPECT_LE(text->cursorPosition(), size);
    // Sets a selection whose start lies far before the text and whose end is the offset under
    // test, so both ends may need to be brought into the text.
    text->setSelection(0, INT_MIN, offset);
    text->selection(0, &start, &end);
    EXPECT_LE(end, size);
  }
  // As an end, -1 stands for the end of the text. Asked after the loop, this also shows that
  // moving the caret and the selection left the length alone.
  EXPECT_EQ(text->text(0, -1).size(), size);
}

INSTANTIATE_TEST_SUITE_P(Widgets, AccessibleTextWidgetTest, ::testing::ValuesIn(kTextWidgets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AccessibleLineEditTest, IsTheProgramsOwnAndNamedByItsLabel) {
  QWidget window;
  auto* label = new QLabel("&Item", &window);
  auto* edit = new QLineEdit("Hex bolt", &window);
  label->setBuddy(edit);
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(edit);
  // The cast succeeds only when the program's own class answers for the edit, and not the
  // toolkit's.
  ASSERT_NE(dynamic_cast<AccessibleLineEdit*>(face), nullptr);
  EXPECT_EQ(face->role(), QAccessible::EditableText);
  // The name comes from the label through setBuddy(), without the "&" that marks its Alt letter.
  EXPECT_EQ(face->text(QAccessible::Name), "Item");
  EXPECT_EQ(face->text(QAccessible::Value), "Hex bolt");
  EXPECT_TRUE(face->state().editable);
  // The same interface is asked again after the change, so the state has to be read from the edit
  // each time.
  edit->setReadOnly(true);
  EXPECT_TRUE(face->state().readOnly);
}

// A password is never told, only how many characters it has.
TEST(AccessibleLineEditTest, APasswordIsShownAsItsBullets) {
  QLineEdit edit("secret");
  edit.setEchoMode(QLineEdit::Password);
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&edit);
  EXPECT_TRUE(face->state().passwordEdit);
  EXPECT_FALSE(face->text(QAccessible::Value).contains("secret"));
  EXPECT_FALSE(face->textInterface()->text(0, -1).contains("secret"));
  EXPECT_EQ(face->textInterface()->characterCount(), 6);
}

// Changes through the screen reader go where typing could make them: offsets are kept in
// the text, and a read-only edit, the length limit and the validator refuse as they refuse
// typing.
TEST(AccessibleLineEditTest, EditsStayWhereTypingCouldMakeThem) {
  QLineEdit edit("Hex bolt");
  QAccessibleEditableTextInterface* editable =
      QAccessible::queryAccessibleInterface(&edit)->editableTextInterface();
  ASSERT_NE(editable, nullptr);
  // An offset past the end means the end and, two lines on, one before the start means the start.
  editable->insertText(INT_MAX, " M8");
  EXPECT_EQ(edit.text(), "Hex bolt M8");
  editable->insertText(INT_MIN, "A ");
  EXPECT_EQ(edit.text(), "A Hex bolt M8");
  editable->deleteText(-5, 2);
  EXPECT_EQ(edit.text(), "Hex bolt M8");
  // From 4 to the end is "bolt M8", which leaves "Hex " before the new word.
  editable->replaceText(4, INT_MAX, "nut");
  EXPECT_EQ(edit.text(), "Hex nut");
  // "Hex nut" has 7 characters and the insertion 9, which makes 16. The limit of 8 refuses it
  // whole: not even the one character that would fit is put in.
  edit.setMaxLength(8);
  editable->insertText(-1, " and more");
  EXPECT_EQ(edit.text(), "Hex nut");
  edit.setReadOnly(true);
  editable->deleteText(0, -1);
  EXPECT_EQ(edit.text(), "Hex nut");

  QLineEdit number("12");
  QIntValidator digits(0, 999);
  number.setValidator(&digits);
  // This would give "1x2", which the validator cannot accept, so the old text stays.
  QAccessible::queryAccessibleInterface(&number)->editableTextInterface()->insertText(1, "x");
  EXPECT_EQ(number.text(), "12");
}

TEST(AccessibleSpinBoxTest, GivesItsValueRangeAndText) {
  QSpinBox box;
  box.setRange(-5, 500);
  box.setValue(120);
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&box);
  ASSERT_NE(dynamic_cast<AccessibleSpinBox*>(face), nullptr);
  EXPECT_EQ(face->role(), QAccessible::SpinBox);
  ASSERT_NE(face->valueInterface(), nullptr);
  EXPECT_EQ(face->valueInterface()->currentValue().toInt(), 120);
  EXPECT_EQ(face->valueInterface()->maximumValue().toInt(), 500);
  // Far beyond what an int can hold, so the number has to be brought into the range before it
  // becomes the box's value.
  face->valueInterface()->setCurrentValue(1e12);
  EXPECT_EQ(box.value(), 500);
  EXPECT_EQ(face->textInterface()->text(0, -1), "500");
  // A date has a text but no number.
  QDateEdit date(QDate(2024, 5, 17));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&date)->valueInterface(), nullptr);
}

// The record editor's "Fields" pane is a scroll area: past its last child there is none.
TEST(AccessibleScrollAreaTest, HasNoChildPastItsLast) {
  QScrollArea area;
  auto* content = new QWidget;
  // Much larger than the area in both directions, so that scroll bars are needed and the area has
  // children beside its viewport.
  content->setMinimumSize(800, 2000);
  area.setWidget(content);
  area.resize(200, 200);
  area.show();
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&area);
  ASSERT_NE(dynamic_cast<AccessibleScrollArea*>(face), nullptr);
  const int count = face->childCount();
  ASSERT_GE(count, 2);  // the viewport and a scroll bar at least
  // Each child must be found again under the index that gave it, so the two functions have to
  // count the children in the same order.
  for (int index = 0; index < count; ++index) {
    QAccessibleInterface* child = face->child(index);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(face->indexOfChild(child), index);
  }
  EXPECT_EQ(face->child(count), nullptr);
  EXPECT_EQ(face->child(count + 1), nullptr);
  EXPECT_EQ(face->child(-1), nullptr);
  EXPECT_EQ(face->child(INT_MAX), nullptr);
}

}  // namespace
}  // namespace corvella::test
