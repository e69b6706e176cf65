// Every window and dialog of the program, in English and in German, works from the keyboard:
// each control shown has an Alt+letter of its own (two controls on one letter only move the
// focus between them), and so has each item of the frame's menus within its menu.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <functional>
#include <map>
#include <vector>
#include <set>
#include <string>

#include "AltLetters.h"
#include "EveryDialog.h"
#include "FrameFixture.h"
#include "ScopedLanguage.h"
#include "views/TDBListView.h"
#include "views/TEditFieldForm.h"
#include "views/TEditRecord.h"

namespace corvella::test {
namespace {

class AltLetters : public FrameFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  AltLetters() : language_(GetParam()) { MakeFrame(); }

  TDBListView* OpenStock() { return Open(files.WriteStock()); }

  ScopedLanguage language_;
};

// Runs check on the dialog as it opens, on each page of its tabs, with each of its check
// boxes turned the other way (which may show more controls) and with all of them turned.
void InEveryState(QWidget& dialog, const std::function<void()>& check) {
  check();
  for (QTabWidget* pages : dialog.findChildren<QTabWidget*>()) {
    const int shown = pages->currentIndex();
    for (int page = 0; page < pages->count(); ++page) {
      SCOPED_TRACE(pages->tabText(page).toStdString());
      pages->setCurrentIndex(page);
      QApplication::processEvents();
      check();
    }
    pages->setCurrentIndex(shown);
  }
  std::vector<QCheckBox*> boxes;
  for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
    if (box->isVisible() && box->isEnabled()) boxes.push_back(box);
  }
  for (QCheckBox* box : boxes) {
    SCOPED_TRACE(box->text().toStdString() + " turned");
    box->click();
    QApplication::processEvents();
    check();
    box->click();
    QApplication::processEvents();
  }
  SCOPED_TRACE("every check box turned");
  for (QCheckBox* box : boxes) box->click();
  QApplication::processEvents();
  check();
  for (QCheckBox* box : boxes) box->click();
}

TEST_P(AltLetters, EveryControlOfEveryDialogHasItsOwn) {
  TDBListView* view = OpenStock();
  ASSERT_NE(view, nullptr);
  // Dialogs with controls named by what they show: the two filter rows alike (their field
  // and limits, named as the field's type asks), the files of the recovery list, and the
  // password question of the core (which may name a database).  There the letters they have
  // stay apart.
  const std::set<std::string> someWithout = {"filters", "recovery", "password"};
  const EveryDialog dialogs(*this, *view, GetParam() ? "de" : "en");
  for (const auto& [name, make] : dialogs.List()) {
    SCOPED_TRACE(name);
    std::unique_ptr<QWidget> dialog = make();
    dialog->show();
    QApplication::processEvents();
    const bool complete = !someWithout.count(name);
    InEveryState(*dialog, [&] {
      if (complete) {
        ExpectEveryControlHasItsOwnKey(*dialog);
      } else {
        ExpectNoTwoControlsShareAKey(*dialog);
      }
    });
  }
}

TEST_P(AltLetters, TheFieldEditorHasThemForEveryKindOfField) {
  TDBListView* view = OpenStock();
  ASSERT_NE(view, nullptr);
  TEditFieldForm form(prompts);
  form.LoadField(view->Database->Master(), 9, *view->Database);
  form.show();
  for (int code = 0; code < kFieldTypeCount; ++code) {
    SCOPED_TRACE(FieldTypeName(FieldType(code)));
    form.FieldTypesList->setCurrentIndex(code);
    QApplication::processEvents();
    ExpectEveryControlHasItsOwnKey(form);
  }
}

// The record editor's own controls: its buttons, each with a letter of its own (its fields
// are named by the database).
TEST_P(AltLetters, TheRecordEditorsButtonsHaveTheirOwn) {
  TDBListView* view = OpenStock();
  ASSERT_NE(view, nullptr);
  view->OpenEditor();
  QApplication::processEvents();
  ASSERT_NE(view->Editor, nullptr);
  std::map<QString, QString> owners;
  for (QAbstractButton* button : view->Editor->findChildren<QAbstractButton*>()) {
    if (!button->isVisible() || button->text().isEmpty()) continue;
    SCOPED_TRACE(button->text().toStdString());
    const QKeySequence key = QKeySequence::mnemonic(button->text());
    EXPECT_FALSE(key.isEmpty()) << "has no Alt+letter";
    if (key.isEmpty()) continue;
    const auto [owner, fresh] = owners.emplace(key.toString(), button->text());
    EXPECT_TRUE(fresh) << "shares its key with " << owner->second.toStdString();
  }
}

// Each menu of the frame, the menu bar included: every item has a letter that no other item
// of the same menu has.  The remembered files and the plug-ins are named by the person, and
// every letter of the English "Reopen" is another File menu item's.
void ExpectOwnLettersIn(const QList<QAction*>& items, const QString& menu) {
  SCOPED_TRACE(menu.toStdString());
  std::map<QString, QString> owners;
  for (QAction* item : items) {
    if (item->isSeparator() || !item->isVisible() || item->text().isEmpty()) continue;
    SCOPED_TRACE(item->text().toStdString());
    const QKeySequence key = QKeySequence::mnemonic(item->text());
    const bool named = item->objectName().startsWith("ReopenFile") ||
                       item->objectName().startsWith("PlugIn") || item->text() == "Reopen";
    if (!named) EXPECT_FALSE(key.isEmpty()) << "has no Alt+letter";
    if (!key.isEmpty()) {
      const auto [owner, fresh] = owners.emplace(key.toString(), item->text());
      EXPECT_TRUE(fresh) << "shares its key with " << owner->second.toStdString();
    }
    if (item->menu()) ExpectOwnLettersIn(item->menu()->actions(), item->text());
  }
}

TEST_P(AltLetters, EveryMenuItemOfTheFrameHasItsOwnInItsMenu) {
  ASSERT_NE(OpenStock(), nullptr);
  ExpectOwnLettersIn(frame->menuBar()->actions(), "menu bar");
}

INSTANTIATE_TEST_SUITE_P(Languages, AltLetters, ::testing::Values(nullptr, "de_DE"),
                         [](const auto& info) {
                           return std::string(info.param ? "German" : "English");
                         });

}  // namespace
}  // namespace corvella::test
