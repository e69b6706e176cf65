#pragma once
// "Database Author and Comments": the two texts the properties dialog keeps with a
// database.  OK is the only button; closing the window cancels.

#include <QDialog>
#include <string>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace corvella {

class TAuthorForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kMaxAuthor = 39;
  static constexpr int kMaxComments = 69;

  explicit TAuthorForm(QWidget* parent = nullptr);

  void Load(const std::string& author, const std::string& comments);
  std::string AuthorText() const;
  std::string CommentsText() const;
  void OKClick();

  QLineEdit* Author;
  QPlainTextEdit* Comments;
  QPushButton* OK;

 private:
  // The comments box has no length limit of its own.
  void KeepCommentsShort();
};

}  // namespace corvella
