/*
 * Each lookup builds a multi-size icon from the embedded PNGs and hands it to Qt as the fallback
 * for the theme.
 */
#include "frame/ThemeIcons.h"

#include <QFile>

namespace corvella {

QIcon ThemeIcons::Named(const QString& name) {
  return QIcon::fromTheme(name, BuiltIn(name));
}

QIcon ThemeIcons::Program() {
  return Named(kProgramName);
}

QIcon ThemeIcons::BuiltIn(const QString& name) {
  QIcon icon;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString file = QString(":/icons/%1/%2.png").arg(size).arg(name);
    // Missing sizes are skipped; if none exist, the icon stays null.
    if (QFile::exists(file)) icon.addFile(file, QSize(size, size));
  }
  return icon;
}

}  // namespace corvella
