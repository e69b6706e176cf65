#pragma once
// The box that takes a key for a command: the next key pressed there, as QKeySequenceEdit
// takes it, except the keys that keep the dialog usable from the keyboard: Tab and Shift+Tab
// move on, Escape cancels the dialog, Return confirms it, and Backspace removes the key.

#include <QKeySequenceEdit>

namespace corvella {

class ShortcutKeyEdit : public QKeySequenceEdit {
  Q_OBJECT
 public:
  explicit ShortcutKeyEdit(QWidget* parent = nullptr);
  // Names the box for a screen reader, the text field inside it too: the caption of its
  // label without the underlined letter's mark and the colon.
  void NameAfter(const QString& labelText);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace corvella
