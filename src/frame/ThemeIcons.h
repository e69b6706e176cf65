#pragma once
// Icons for commands and windows: the desktop's icon theme first, by the freedesktop names
// ("document-open"), so the program looks like its neighbours; where the theme has no icon
// of that name, the program's own drawing of it (dist/icons, built in as ":/icons").

#include <QIcon>
#include <QString>

namespace corvella {

class ThemeIcons {
 public:
  // The theme's icon of this name, else the built-in one, else a null icon.
  static QIcon Named(const QString& name);
  // The program's icon (windows, tray, task bar).
  static QIcon Program();

  static constexpr const char* kProgramName = "com.corvella.Corvella";

 private:
  static QIcon BuiltIn(const QString& name);
};

}  // namespace corvella
