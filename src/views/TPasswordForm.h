#pragma once
// "Password Required": one masked entry of at most 19 characters with OK and Cancel.

#include <QDialog>
#include <optional>
#include <string>

#include "engine/TextPattern.h"

class QLineEdit;
class QLabel;

namespace corvella {

class TPasswordForm : public QDialog {
  Q_OBJECT
 public:
  explicit TPasswordForm(QWidget* parent = nullptr);

  // Shows the form modally with a cleared entry: the entered text, or nothing on Cancel.
  std::optional<std::string> Execute(const TextPattern& prompt);

  QLineEdit* Edit1() const { return edit1_; }

 private:
  void OKPasswordButtonClick();
  void CancelPasswordButtonClick();

  QLabel* label_;
  QLineEdit* edit1_;
  std::string kept_;
};

}  // namespace corvella
