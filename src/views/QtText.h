#pragma once
// The Qt boundary for stored texts: the program keeps Windows-1252 bytes in std::string and
// converts them to Unicode only where a Qt widget shows or returns them.

#include <QString>
#include <string>

namespace corvella {

class QtText {
 public:
  // Windows-1252 bytes to a QString.
  static QString ToQt(const std::string& bytes);
  // A QString to Windows-1252 bytes; characters that code page cannot hold become '?'.
  static std::string FromQt(const QString& text);
};

}  // namespace corvella
