#pragma once
// The filter bar above a list view's grid: the words typed into it narrow the grid as they
// are typed (the list view hands them to its database as the view's words).  Escape clears
// the words and hides the bar, Enter hands the keyboard to the grid; either way the grid
// takes over (Finished).

#include <QWidget>
#include <string>

class QLabel;
class QLineEdit;
class QToolButton;

namespace corvella {

class FilterBar : public QWidget {
  Q_OBJECT
 public:
  explicit FilterBar(QWidget* parent = nullptr);

  // Shows the bar and puts the cursor into it, with the words typed before selected.
  void Open();
  // Clears the words (WordsChanged tells) and hides the bar.
  void Close();
  // Empties the box without telling anyone (the window let go of its database).
  void Forget();
  QString Words() const;
  QLineEdit* Edit() const { return edit_; }
  // The words as a stored text.  Accents are left out first, so that a letter the stored
  // code page lacks ("ğ") is still searched for as its plain letter.
  static std::string StoredWords(const QString& words);

 signals:
  void WordsChanged(const QString& words);
  // The grid takes the keyboard: after Enter at its first row, after Escape where it was.
  void Finished(bool toFirstRow);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* label_;
  QLineEdit* edit_;
  QToolButton* close_;
};

}  // namespace corvella
