#pragma once
// "Waiting for <program>": shown while a program started by a plug-in runs.  The window is
// modal, so the program's other windows take no input, but they keep being painted; it
// cannot be closed by the person and closes itself when the program has ended.

#include <QDialog>
#include <functional>
#include <string>

class QLabel;

namespace corvella {

class TWaitingForm : public QDialog {
  Q_OBJECT
 public:
  explicit TWaitingForm(QWidget* parent = nullptr);

  // Returns once finished() gives true (asked every few milliseconds); shows the window
  // meanwhile unless it is true at once.
  void WaitUntil(const std::string& program, const std::function<bool()>& finished);

  QLabel* Message;

 public slots:
  // The wait ends only with the program.
  void reject() override {}
};

}  // namespace corvella
