/*
 * Converts by way of UTF-32 in both directions, the form in which the Windows1252 functions
 * exchange characters.
 */
#include "views/QtText.h"

#include "engine/Windows1252.h"

namespace corvella {

QString QtText::ToQt(const std::string& bytes) {
  return QString::fromStdU32String(Windows1252::ToUtf32(bytes));
}

std::string QtText::FromQt(const QString& text) {
  return Windows1252::FromUtf32(text.toStdU32String()).bytes;
}

}  // namespace corvella
