#pragma once
// The Qt boundary for file paths.  A path is the operating system's bytes from end to end
// (the command line, the preferences file, the databases' file names); Qt holds file names
// as Unicode, decoded from and encoded to those bytes with QFile::decodeName/encodeName.
// Paths never meet QtText, the converter for stored Windows-1252 texts.

#include <QString>
#include <QUrl>
#include <optional>
#include <string>

namespace corvella {

class QtPath {
 public:
  // The path as Qt names it, for a file dialog, a QFile or a label.  Bytes that are no UTF-8
  // show as U+FFFD.
  static QString ToQt(const std::string& path);
  // The bytes of a path Qt gives back (a file dialog's choice).  A name Unicode could not
  // hold (it was shown with U+FFFD) is found again in its folder: the one entry there that
  // Qt shows under the same name.
  static std::string FromQt(const QString& path);
  // The bytes of a local file's URL, taken from the URL's own percent-encoded bytes so that
  // a name that is no UTF-8 survives; nothing for a URL that is no local file.
  static std::optional<std::string> FromUrl(const QUrl& url);
  // The file: URL of a path (made absolute), its bytes percent-encoded as they are.
  static QUrl ToUrl(const std::string& path);
};

}  // namespace corvella
