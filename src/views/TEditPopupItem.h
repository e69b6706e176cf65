#pragma once
// "Edit Popup": one popup item text of at most 79 characters.

#include <QDialog>
#include <optional>
#include <string>

class QLineEdit;

namespace corvella {

class UserPrompts;

class TEditPopupItem : public QDialog {
  Q_OBJECT
 public:
  explicit TEditPopupItem(UserPrompts& prompts, QWidget* parent = nullptr);

  // Shows the dialog with text: the new text, or nothing when cancelled.
  std::optional<std::string> Execute(const std::string& text);
  // An empty text is refused with a message and the dialog stays open.
  void OKClick();

  QLineEdit* ItemText() const { return itemText_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  UserPrompts& prompts_;
  QLineEdit* itemText_;
};

}  // namespace corvella
