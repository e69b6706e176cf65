#pragma once
// The grid font of the preferences as a Qt font and back.

#include <QFont>

#include "app/Preferences.h"

namespace corvella {

QFont ToQtFont(const GridFont& font);
GridFont FromQtFont(const QFont& font);

}  // namespace corvella
