#pragma once
// Plays the frame's modal dialogs in a test: each step gets the dialog shown, may check
// and fill its controls, and returns the dialog's result.  Without a step left a dialog
// is cancelled.  The names of the dialogs shown are kept in order.

#include <QDialog>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace corvella::test {

class DialogScript {
 public:
  using Step = std::function<int(QDialog&)>;

  std::deque<Step> steps;
  std::vector<std::string> shown;

  int Run(QDialog& dialog) {
    shown.push_back(dialog.objectName().toStdString());
    if (steps.empty()) return QDialog::Rejected;
    Step step = std::move(steps.front());
    steps.pop_front();
    return step(dialog);
  }

  // A step for a dialog of type D.
  template <typename D>
  static Step For(std::function<int(D&)> play) {
    return [play](QDialog& dialog) {
      auto* typed = qobject_cast<D*>(&dialog);
      if (!typed) return static_cast<int>(QDialog::Rejected);
      return play(*typed);
    };
  }
  static Step Accept() {
    return [](QDialog&) { return static_cast<int>(QDialog::Accepted); };
  }
};

}  // namespace corvella::test
