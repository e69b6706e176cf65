#pragma once
// The keys of the frame's commands: read at start from the person's shortcut file (beside
// CV.INI, never in it), given to the actions, changed in File > Configure Shortcuts and
// written back when it is confirmed.  Commands made after the frame (the filter bar) get
// theirs through Register.

#include <QObject>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ShortcutBindings.h"

class QAction;

namespace corvella {

class TDatabaseListView;

class ShortcutCommands : public QObject {
  Q_OBJECT
 public:
  // file: the shortcut file; empty: none is read or written.
  ShortcutCommands(TDatabaseListView& frame, std::filesystem::path file);

  // Gives a command that came after the frame its keys.  Its name (the action's object
  // name) must be one that ShortcutSchemes lists; others are left as they are.
  void Register(QAction* action);
  void FileConfigureShortcutsExecute();
  const ShortcutBindings& Bindings() const { return bindings_; }

  // A command's name as the dialog lists it: its menu caption without the underlined letter
  // and the dots.
  static QString CaptionOf(const QAction& action);

 private:
  std::vector<std::string> Names() const;
  // The file's keys in the form Qt writes them; keys Qt does not know are left out.
  static ShortcutSettings Tidied(ShortcutSettings settings);
  void Apply();

  TDatabaseListView& frame_;
  std::filesystem::path file_;
  // The commands that have actions, in the order ShortcutSchemes lists them.
  std::vector<QAction*> actions_;
  ShortcutBindings bindings_;
};

}  // namespace corvella
