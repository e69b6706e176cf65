#pragma once
// Commands that the menus and the toolbar already show but whose work is not written yet.
// They stay disabled, whatever enables the other commands, and their tool tip says that
// they are not available yet.  A command leaves the list when its handler is wired.

#include <QString>

class QAction;

namespace corvella {

class UnavailableCommands {
 public:
  // The object names of the commands that are not available yet.
  static bool IsUnavailable(const QString& commandName);
  // Keeps action disabled for good when its object name is listed; otherwise leaves it as
  // it is.  Call it once the action has its object name and tool tip.
  static void Mark(QAction& action);
  static const char* const kNotAvailableYet;
};

}  // namespace corvella
