#pragma once
// The shared progress window "Processing...": a bar and a one-line status that the long
// operations (import, export, recalculation) drive through UserPrompts.

#include <QDialog>

class QProgressBar;
class QStatusBar;

namespace corvella {

class TProgressForm : public QDialog {
  Q_OBJECT
 public:
  explicit TProgressForm(QWidget* parent = nullptr);

  void Start(const QString& text, int minimum, int maximum);
  void SetText(const QString& text);
  void SetPosition(int position);
  void End();

  QProgressBar* ProgressBar1() const { return bar_; }
  QStatusBar* StatusBar1() const { return status_; }

 private:
  // Lets the window system paint between records; the caller keeps running.
  static void PaintNow();

  QProgressBar* bar_;
  QStatusBar* status_;
};

}  // namespace corvella
