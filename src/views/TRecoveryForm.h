#pragma once
// "Recover Unsaved Work": every working copy a program left when it ended without saving,
// in one list (the database, its file, when it was last changed, how many changes), each
// with its own choice: Recover (the default), Discard or Later.  "Decide Later" closes the
// list keeping every copy for the next time.

#include <QDialog>
#include <vector>

class QComboBox;
class QPushButton;

namespace corvella {

class TRecoveryForm : public QDialog {
  Q_OBJECT
 public:
  enum class Choice { Recover = 0, Discard = 1, Later = 2 };

  struct Entry {
    QString database;  // the database's name
    QString file;      // the file the work belongs to, or a text saying it has none
    QString changed;   // when the copy was last written, in the user's own form
    int changes = 0;
    QString note;  // what is special about recovering it (empty: nothing)
  };

  explicit TRecoveryForm(const std::vector<Entry>& entries, QWidget* parent = nullptr);

  Choice ChoiceOf(int row) const;
  void SetChoice(int row, Choice choice);
  QComboBox* ChoiceBox(int row) const;
  int RowCount() const { return static_cast<int>(choices_.size()); }

  QPushButton* OK;
  QPushButton* Later;

 private:
  std::vector<QComboBox*> choices_;
};

}  // namespace corvella
