#pragma once
// Gives the Alt+letters of a window inside the frame (the record editor's "C&ancel", the
// list's buttons) precedence over the frame's menus while the keyboard is in that window:
// both are shortcuts of the one top-level window, and the toolkit takes two shortcuts on
// one key as ambiguous, so that Alt+A opened the Actions menu instead of cancelling the
// editor.  The letters are those of the window's own buttons that show and are enabled.

#include <QKeyCombination>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace corvella {

class OwnMnemonics : public QObject {
  Q_OBJECT
 public:
  // Watches the window's keys for as long as the window lives.
  static void Install(QWidget& window);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit OwnMnemonics(QWidget& window);
  // The window's button whose Alt+letter the key is, or null.
  QAbstractButton* ButtonFor(const QKeyEvent& key) const;
  void StopWaiting();

  QWidget& window_;
  // The key whose press is on its way to the focused control, which must not see it (a
  // line edit would take Alt+A for an "a").
  QKeyCombination waitingFor_;
  QPointer<QAbstractButton> target_;
};

}  // namespace corvella
