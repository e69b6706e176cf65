#include "views/ShortcutKeyEdit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace corvella {

namespace {

// The dialog's own keys: only without a modifier other than Shift (Ctrl+Return is a key).
bool IsDialogKey(const QKeyEvent& key) {
  if (key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
  switch (key.key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
      return !(key.modifiers() & Qt::ShiftModifier);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return true;
    default:
      return false;
  }
}

}  // namespace

ShortcutKeyEdit::ShortcutKeyEdit(QWidget* parent) : QKeySequenceEdit(parent) {}

void ShortcutKeyEdit::NameAfter(const QString& labelText) {
  QString name = labelText;
  name.remove('&');
  if (name.endsWith(':')) name.chop(1);
  setAccessibleName(name);
  for (QLineEdit* inside : findChildren<QLineEdit*>()) inside->setAccessibleName(name);
}

bool ShortcutKeyEdit::event(QEvent* event) {
  // Left to the dialog, not taken as a key.
  if (event->type() == QEvent::ShortcutOverride && IsDialogKey(*static_cast<QKeyEvent*>(event))) {
    return QWidget::event(event);
  }
  return QKeySequenceEdit::event(event);
}

void ShortcutKeyEdit::keyPressEvent(QKeyEvent* event) {
  if (!IsDialogKey(*event)) {
    QKeySequenceEdit::keyPressEvent(event);
    return;
  }
  if (event->key() == Qt::Key_Backspace) {
    clear();
    emit editingFinished();
    return;
  }
  // Escape and Return go to the dialog (Tab never comes here: QWidget moves the focus).
  event->ignore();
}

}  // namespace corvella
