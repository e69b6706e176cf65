#pragma once
// The multi-line text box of a Text, Note or DB Popup field in the record editor.  It
// holds at most the field's maximum characters, counted as the stored bytes (a line end
// is one), and cuts off what typing or pasting would put beyond them.  Until it is edited
// it gives back exactly the stored text it was given, so that opening a record and
// pressing OK never changes a value.

#include <QPlainTextEdit>
#include <string>

namespace corvella {

class FieldTextBox : public QPlainTextEdit {
  Q_OBJECT
 public:
  FieldTextBox(int maxChars, QWidget* parent = nullptr);

  int MaxChars() const { return maxChars_; }
  // The text in its stored form (Windows-1252, LF line ends) and back.
  std::string StoredText() const;
  void SetStoredText(const std::string& stored);

 signals:
  // The box lost the focus: its value is taken over.
  void Left();

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void CutToMaximum();

  int maxChars_;
  bool cutting_ = false;
  // The stored text given last and the text shown for it.
  std::string given_;
  QString shownForGiven_;
};

}  // namespace corvella
