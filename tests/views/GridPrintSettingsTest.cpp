// The grid's print settings dialog: its defaults, what it keeps, and the keyboard.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <map>

#include "views/TGridPrintSettings.h"

namespace corvella::test {
namespace {

// Drives the print settings dialog through Load, its public widgets and Store, and compares what
// it shows with the GridPrintSettings that comes back. Each test builds its own dialog, so no
// state passes between them. Font choices go through the replaceable chooseFont function, which
// lets a test answer without a font dialog. Only the Enter and Escape test shows the window,
// because it depends on real keyboard focus.
TEST(GridPrintSettingsTest, DefaultsAreTheGridsAndAnUnchangedTitleFollowsTheDatabase) {
  TGridPrintSettings dialog;
  dialog.Load(GridPrintSettings{}, "Garden Birds");
  EXPECT_EQ(dialog.Title->text(), "Garden Birds");
  EXPECT_TRUE(dialog.Portrait->isChecked());
  EXPECT_FALSE(dialog.Landscape->isChecked());
  for (QCheckBox* box : {dialog.PrintDate, dialog.PrintTime, dialog.PrintPageNumbers}) {
    EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
  }
  for (QDoubleSpinBox* margin :
       {dialog.LeftMargin, dialog.TopMargin, dialog.RightMargin, dialog.BottomMargin}) {
    EXPECT_DOUBLE_EQ(margin->value(), GridPrintSettings::kDefaultMarginMm);
  }
  GridPrintSettings stored;
  // Seeded with a wrong value so that the check after Store proves the title is cleared, not
  // merely left alone.
  stored.title = "old";
  dialog.Store(stored);
  EXPECT_FALSE(stored.title.has_value());  // a renamed database prints its new name
  // 17 pixels of a 96-dot screen.
  EXPECT_DOUBLE_EQ(stored.titleFont.pointSizeF(), 12.75);
  // A point is 1/72 inch, so 17 * 72 / 96 = 12.75 here too.
  EXPECT_DOUBLE_EQ(stored.headingFont.pointSizeF(), 12.75);
  EXPECT_DOUBLE_EQ(stored.cellFont.pointSizeF(), 10.0);
}

TEST(GridPrintSettingsTest, WhatIsConfirmedIsStoredAndShownAgain) {
  TGridPrintSettings dialog;
  dialog.Load(GridPrintSettings{}, "Birds");
  QString askedFor;
  dialog.chooseFont = [&](const QFont&, const QString& caption) {
    askedFor = caption;
    return std::optional<QFont>(QFont("DejaVu Sans", 14));
  };
  dialog.Title->setText("Spring Count");
  dialog.Landscape->click();
  // The box starts ticked, so a single click turns the time off.
  dialog.PrintTime->click();
  dialog.TopMargin->setValue(25.5);
  dialog.HeadingFontButton->click();
  EXPECT_EQ(askedFor, "Date, time and page font");
  dialog.chooseFont = [](const QFont&, const QString&) { return std::optional<QFont>(); };
  dialog.CellFontButton->click();  // cancelled: the font stays

  GridPrintSettings stored;
  dialog.Store(stored);
  EXPECT_EQ(stored.title, QString("Spring Count"));
  EXPECT_EQ(stored.orientation, QPageLayout::Landscape);
  EXPECT_FALSE(stored.printTime);
  EXPECT_TRUE(stored.printDate);
  EXPECT_DOUBLE_EQ(stored.marginsMm.top(), 25.5);
  EXPECT_EQ(stored.headingFont.family(), "DejaVu Sans");
  EXPECT_EQ(stored.cellFont, GridPrintSettings::CellFont());

  // A second dialog has seen none of the edits, so what it shows can come only from the stored
  // settings.
  TGridPrintSettings again;
  again.Load(stored, "Birds");
  EXPECT_EQ(again.Title->text(), "Spring Count");
  EXPECT_TRUE(again.Landscape->isChecked());
  EXPECT_FALSE(again.PrintTime->isChecked());
  EXPECT_DOUBLE_EQ(again.TopMargin->value(), 25.5);
}

// Every control is reached by its own Alt+letter; no letter serves two.
TEST(GridPrintSettingsTest, EveryMnemonicIsUnique) {
  TGridPrintSettings dialog;
  std::map<QChar, QString> owners;
  // An ASSERT inside the lambda leaves just this call; the loops below go on to the next control.
  auto check = [&](const QString& text) {
    const qsizetype at = text.indexOf('&');
    ASSERT_GE(at, 0) << text.toStdString() << " has no mnemonic";
    ASSERT_LT(at + 1, text.size());
    // Lower-cased because Alt+P and Alt+p are the same key press, so "&Print" and "&portrait"
    // would clash.
    const QChar letter = text[at + 1].toLower();
    EXPECT_FALSE(owners.count(letter))
        << text.toStdString() << " and " << owners[letter].toStdString();
    owners[letter] = text;
  };
  for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) check(button->text());
  // A label's mnemonic moves focus to its buddy, so a label without one needs no letter.
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    if (label->buddy()) check(label->text());
  }
  // Guards the loops above: with few or no controls found they would pass without checking much.
  EXPECT_GE(owners.size(), 15u);
}

TEST(GridPrintSettingsTest, EnterConfirmsAndEscapeCancels) {
  struct Case {
    const char* name;
    Qt::Key key;
    int result;
  };
  for (const Case& c : {Case{"Enter", Qt::Key_Return, QDialog::Accepted},
                        Case{"Escape", Qt::Key_Escape, QDialog::Rejected}}) {
    SCOPED_TRACE(c.name);
    TGridPrintSettings dialog;
    dialog.Load(GridPrintSettings{}, "Birds");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Focus starts on the title, so finding it on the left margin proves that Alt+L moved it.
    dialog.Title->setFocus();
    // Alt+L moves to the left margin, whose typed value Enter confirms with the dialog.
    QTest::keyClick(&dialog, Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), dialog.LeftMargin);
    QTest::keyClick(QApplication::focusWidget(), c.key);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), c.result);
  }
}

}  // namespace
}  // namespace corvella::test
