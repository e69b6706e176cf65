// The field order dialog and the author dialog, driven without showing them.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "engine/MasterRecord.h"
#include "views/TAuthorForm.h"
#include "views/TEditFieldOrderForm.h"

namespace corvella::test {
namespace {

class FieldOrderFixture : public ::testing::Test {
 protected:
  FieldOrderFixture() {
    // Display order: slot 29 first, then 0..28.
    for (int position = 0; position < kFieldSlots; ++position) {
      // Position 0 gets (0 + 29) % 30 = 29 and position 1 gets 30 % 30 = 0. Position and slot
      // differ everywhere, so mixing them up cannot go unnoticed.
      settings.fieldOrder[position] = static_cast<std::uint8_t>((position + 29) % kFieldSlots);
    }
    form.LoadOrder(settings);
  }
  std::string Entry(int position) const {
    return form.FieldsList->item(position)->text().toStdString();
  }

  MasterRecord settings;
  TEditFieldOrderForm form;
};

TEST_F(FieldOrderFixture, ListsTheNamesInDisplayOrder) {
  EXPECT_EQ(form.windowTitle(), "Edit Field Order");
  ASSERT_EQ(form.FieldsList->count(), 30);
  // The fields have no names here, so each entry shows its slot counted from 1: slot 29 is "Field
  // 30".
  EXPECT_EQ(Entry(0), "Field 30");
  EXPECT_EQ(Entry(1), "Field 1");
  EXPECT_EQ(form.FieldsList->currentRow(), 0);
  EXPECT_FALSE(form.MoveUp->isEnabled());
  EXPECT_TRUE(form.MoveDown->isEnabled());
  EXPECT_EQ(form.MoveUp->text(), "Move &Up");
  EXPECT_EQ(form.MoveDown->text(), "Move &Down");
}

TEST_F(FieldOrderFixture, TheMovedEntryStaysSelected) {
  form.MoveDownClick();
  EXPECT_EQ(Entry(0), "Field 1");
  EXPECT_EQ(Entry(1), "Field 30");
  // The selection follows the entry and not the row, so repeated clicks keep moving the same
  // field.
  EXPECT_EQ(form.Selected(), 1);
  EXPECT_EQ(form.FieldsList->currentRow(), 1);
  EXPECT_TRUE(form.MoveUp->isEnabled());
  form.MoveUpClick();
  EXPECT_EQ(Entry(0), "Field 30");
  EXPECT_EQ(form.FieldsList->currentRow(), 0);
  EXPECT_FALSE(form.MoveUp->isEnabled());
  form.MoveUpClick();  // nothing above the first entry
  EXPECT_EQ(Entry(0), "Field 30");
}

TEST_F(FieldOrderFixture, MoveDownOnTheLastEntryDoesNothing) {
  form.FieldsList->setCurrentRow(29);
  ASSERT_EQ(form.Selected(), 29);
  // A copy of the whole order, so a change at any position would be found.
  const auto before = form.Order();
  form.MoveDownClick();
  EXPECT_EQ(form.Order(), before);
  EXPECT_EQ(form.FieldsList->currentRow(), 29);
  // The last position holds slot (29 + 29) % 30 = 28, hence "Field 29".
  EXPECT_EQ(Entry(29), "Field 29");
}

TEST_F(FieldOrderFixture, TheListsKeysChooseTheEntryToMove) {
  // Two presses go from row 0 to row 2, which holds slot 1, "Field 2". The form must follow the
  // list's own selection for the move to act on that entry.
  QTest::keyClick(form.FieldsList, Qt::Key_Down);
  QTest::keyClick(form.FieldsList, Qt::Key_Down);
  EXPECT_EQ(form.Selected(), 2);
  EXPECT_TRUE(form.MoveUp->isEnabled());
  form.MoveUpClick();
  EXPECT_EQ(Entry(1), "Field 2");
  // The moves change only the form's order until this call writes it to the settings. The first
  // three positions then hold slots 29, 1 and 0.
  form.StoreOrder(settings);
  EXPECT_EQ(settings.fieldOrder[0], 29);
  EXPECT_EQ(settings.fieldOrder[1], 1);
  EXPECT_EQ(settings.fieldOrder[2], 0);
}

TEST(AuthorFormTest, KeepsTheAuthorAndCommentsWithinTheirLengths) {
  TAuthorForm form;
  EXPECT_EQ(form.windowTitle(), "Database Author and Comments");
  EXPECT_EQ(form.Author->maxLength(), 39);
  form.Load("Ann", "");
  // Typed key by key, so the limit must work during entry: of 80 characters the first 69 stay.
  QTest::keyClicks(form.Comments, QString(80, 'c'));
  EXPECT_EQ(form.CommentsText(), std::string(69, 'c'));
  EXPECT_EQ(form.AuthorText(), "Ann");
  form.OKClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace corvella::test
