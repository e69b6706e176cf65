#include "AltLetters.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <algorithm>
#include <map>
#include <vector>

namespace corvella::test {

namespace {

bool IsInput(QWidget* widget) {
  // The line edit inside a combo or spin box is part of that control.
  QWidget* parent = widget->parentWidget();
  if (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent) ||
      qobject_cast<QKeySequenceEdit*>(parent)) {
    return false;
  }
  // A text shown to be read (a page of the guide, a report) takes no typing.
  if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) return !text->isReadOnly();
  if (auto* text = qobject_cast<QTextEdit*>(widget)) return !text->isReadOnly();
  return qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
         qobject_cast<QKeySequenceEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
         qobject_cast<QListWidget*>(widget);
}

// A control shown with its caption: a button, a checkable group, a tab, or a label that names
// the control it is the buddy of.
struct Captioned {
  QString text;
  QWidget* named = nullptr;  // a label's buddy
};

// The window's controls with captions, shown or not; the inputs shown.
std::vector<Captioned> CaptionedControls(QWidget& window, std::vector<QWidget*>& inputs,
                                         bool shownOnly) {
  std::vector<Captioned> controls;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if ((shownOnly && !widget->isVisible()) || widget->window() != &window) continue;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      // A tab row's scroll arrows and a box's own buttons show no caption.
      if (button->isEnabled() && !button->text().isEmpty()) controls.push_back({button->text()});
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      if (label->buddy()) controls.push_back({label->text(), label->buddy()});
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
      if (group->isCheckable() && group->isEnabled()) controls.push_back({group->title()});
    } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
      for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->isTabEnabled(i) && tabs->isTabVisible(i)) controls.push_back({tabs->tabText(i)});
      }
    } else if (widget->isVisible() && widget->isEnabled() && IsInput(widget)) {
      inputs.push_back(widget);
    }
  }
  return controls;
}

// Every control shown with its key; every caption without one (when all must have one), and
// every key a second control has, fail.  A caption that several controls carry at once (the
// same option of each of three sort keys, shown or not) names no one of them: those are
// reached with Tab from the control before them, and need no letter.
void ExpectKeysApart(QWidget& window, bool everyControlHasOne) {
  std::vector<QWidget*> inputs;
  const std::vector<Captioned> controls = CaptionedControls(window, inputs, true);
  std::map<QString, int> carriers;  // caption without its mark -> how many controls carry it
  std::vector<QWidget*> ignored;
  for (const Captioned& control : CaptionedControls(window, ignored, false)) {
    ++carriers[QString(control.text).remove('&')];
  }
  std::map<QString, QString> owners;  // key -> the text that has it
  std::vector<QWidget*> named;
  for (const Captioned& control : controls) {
    SCOPED_TRACE(control.text.toStdString());
    const QKeySequence key = QKeySequence::mnemonic(control.text);
    const bool repeated = carriers[QString(control.text).remove('&')] > 1;
    if (everyControlHasOne && !repeated) EXPECT_FALSE(key.isEmpty()) << "has no Alt+letter";
    if (control.named && (repeated || !key.isEmpty())) named.push_back(control.named);
    if (key.isEmpty()) continue;
    const auto [owner, fresh] = owners.emplace(key.toString(), control.text);
    EXPECT_TRUE(fresh) << "shares its key with " << owner->second.toStdString();
  }
  if (!everyControlHasOne || inputs.size() == 1) return;
  for (QWidget* input : inputs) {
    SCOPED_TRACE(input->objectName().toStdString());
    EXPECT_NE(std::find(named.begin(), named.end(), input), named.end())
        << "is named by no label with an Alt+letter";
  }
}

}  // namespace

void ExpectEveryControlHasItsOwnKey(QWidget& window) {
  ExpectKeysApart(window, true);
}

void ExpectNoTwoControlsShareAKey(QWidget& window) {
  ExpectKeysApart(window, false);
}

}  // namespace corvella::test
