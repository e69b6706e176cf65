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
  return qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
         qobject_cast<QKeySequenceEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
         qobject_cast<QListWidget*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
         qobject_cast<QTextEdit*>(widget);
}

// Every control shown with its key; every caption without one (when all must have one), and
// every key a second control has, fail.
void ExpectKeysApart(QWidget& window, bool everyControlHasOne) {
  std::map<QString, QString> owners;  // key -> the text that has it
  std::vector<QWidget*> inputs;
  std::vector<QWidget*> named;
  auto claim = [&](const QString& text) {
    SCOPED_TRACE(text.toStdString());
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (everyControlHasOne) EXPECT_FALSE(key.isEmpty()) << "has no Alt+letter";
    if (key.isEmpty()) return;
    const auto [owner, fresh] = owners.emplace(key.toString(), text);
    EXPECT_TRUE(fresh) << "shares its key with " << owner->second.toStdString();
  };
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisible() || widget->window() != &window) continue;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      // A tab row's scroll arrows and a box's own buttons show no caption.
      if (button->isEnabled() && !button->text().isEmpty()) claim(button->text());
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      if (!label->buddy()) continue;
      claim(label->text());
      if (!QKeySequence::mnemonic(label->text()).isEmpty()) named.push_back(label->buddy());
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
      if (group->isCheckable() && group->isEnabled()) claim(group->title());
    } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
      for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->isTabEnabled(i) && tabs->isTabVisible(i)) claim(tabs->tabText(i));
      }
    } else if (widget->isEnabled() && IsInput(widget)) {
      inputs.push_back(widget);
    }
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
