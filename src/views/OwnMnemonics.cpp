#include "views/OwnMnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>

namespace corvella {

OwnMnemonics::OwnMnemonics(QWidget& window) : QObject(&window), window_(window) {}

void OwnMnemonics::Install(QWidget& window) {
  window.installEventFilter(new OwnMnemonics(window));
}

QAbstractButton* OwnMnemonics::ButtonFor(const QKeyEvent& key) const {
  if (key.modifiers() != Qt::AltModifier) return nullptr;
  const QKeySequence pressed(key.keyCombination());
  for (QAbstractButton* button : window_.findChildren<QAbstractButton*>()) {
    if (button->isVisible() && button->isEnabled() &&
        QKeySequence::mnemonic(button->text()) == pressed) {
      return button;
    }
  }
  return nullptr;
}

void OwnMnemonics::StopWaiting() {
  qApp->removeEventFilter(this);
  waitingFor_ = {};
  target_ = nullptr;
}

bool OwnMnemonics::eventFilter(QObject* watched, QEvent* event) {
  // Asked before any shortcut runs, on its way up from the focused control.
  if (watched == &window_ && event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (QAbstractButton* button = ButtonFor(*key)) {
      key->accept();  // no shortcut of the frame runs: the key goes to the focused control
      waitingFor_ = key->keyCombination();
      target_ = button;
      qApp->installEventFilter(this);
      return true;
    }
    return false;
  }
  if (watched == &window_ || !target_ ||
      (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)) {
    return false;
  }
  auto* key = static_cast<QKeyEvent*>(event);
  if (event->type() == QEvent::KeyPress && key->keyCombination() == waitingFor_) {
    // As the toolkit presses a button for its Alt+letter.
    QAbstractButton* button = target_;
    StopWaiting();
    button->animateClick();
    return true;
  }
  if (event->type() == QEvent::KeyPress) StopWaiting();
  return false;
}

}  // namespace corvella
