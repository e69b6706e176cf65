#pragma once
// The shared progress window "Processing...": a bar, a one-line status and a Cancel button,
// which the long operations (import, export, printing, recalculation, type conversion,
// reports) drive through UserPrompts.  It is modal while it shows, so that nothing can
// change the data under a running operation, and it is painted a few dozen times a second
// however often the operation reports: an operation runs at its own speed, not at the
// speed of the screen.

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace corvella {

class TProgressForm : public QDialog {
  Q_OBJECT
 public:
  // How long the window waits at least before it shows the next text and position (a
  // test may make it paint more often, to press Cancel at a chosen place).
  static inline int repaintMilliseconds = 40;

  explicit TProgressForm(QWidget* parent = nullptr);

  // Shows the window with text and the bar at minimum, painted at once.  A new operation
  // (the window was hidden) starts not cancelled; a second part of the same operation
  // (shown again while it shows) keeps what the person asked.
  void Start(const QString& text, int minimum, int maximum);
  // Whether the window may be painted again: the last paint is repaintMilliseconds ago.
  bool IsDue() const { return !painted_.isValid() || painted_.elapsed() >= repaintMilliseconds; }
  // Shows text (when given) and position, and lets the window system paint and deliver the
  // person's Cancel.
  void Show(const QString* text, int position);
  void End();
  // Cancel or Escape was pressed (or the window closed) since the operation started.
  bool IsCancelled() const { return cancelled_; }

  QProgressBar* ProgressBar1() const { return bar_; }
  QStatusBar* StatusBar1() const { return status_; }
  QPushButton* CancelButton() const { return cancel_; }

  // Escape and closing the window ask the operation to stop; the window stays until it has.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void PaintNow();

  QProgressBar* bar_;
  QStatusBar* status_;
  QPushButton* cancel_;
  QElapsedTimer painted_;
  bool cancelled_ = false;
};

}  // namespace corvella
