#pragma once
// "Configure Shortcuts": every command with its key and alternate key, found by a search over
// names and keys; a key given in the boxes below the list, a key another command has refused
// with a message that names that command; one of the ready schemes chosen, or every key put
// back to its scheme's.  The dialog works on its own copy of the keys; Bindings() is what
// OK leaves.

#include <QDialog>
#include <string>
#include <vector>

#include "app/ShortcutBindings.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace corvella {

class ShortcutKeyEdit;
class UserPrompts;

class TConfigureShortcuts : public QDialog {
  Q_OBJECT
 public:
  struct Command {
    std::string name;  // as ShortcutBindings names it
    QString caption;   // as the menus show it, without its underlined letter
  };
  enum Column { CommandColumn, KeyColumn, AlternateColumn };

  TConfigureShortcuts(std::vector<Command> commands, ShortcutBindings bindings,
                      UserPrompts& prompts, QWidget* parent = nullptr);
  // A key box losing the keyboard as the dialog goes must not reach this dialog any more.
  ~TConfigureShortcuts() override;

  const ShortcutBindings& Bindings() const { return bindings_; }
  // Gives the selected command the keys now in the two boxes; false, with the reason shown
  // and the boxes showing the command's keys again, when a key is refused.
  bool TakeKeys();
  // The list's row of a command, or null.
  QTreeWidgetItem* RowOf(const std::string& command) const;

  QComboBox* Scheme;
  QPushButton* ResetButton;
  QLineEdit* Search;
  QTreeWidget* Commands;
  ShortcutKeyEdit* Key;
  ShortcutKeyEdit* AlternateKey;
  QPushButton* OK;
  QPushButton* Cancel;

 private:
  void SchemeChosen(int index);
  void ResetClick();
  void Filter(const QString& text);
  void CommandChosen();
  void OKClick();
  // Shows the keys of every row, and those of the chosen command in the boxes.
  void ShowKeys();
  std::string ChosenCommand() const;
  void ShowRefusal(const ShortcutBindings::Refusal& refusal);
  QString CaptionOf(const std::string& command) const;

  std::vector<Command> commands_;
  ShortcutBindings bindings_;
  UserPrompts& prompts_;
};

}  // namespace corvella
