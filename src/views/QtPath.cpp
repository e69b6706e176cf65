#include "views/QtPath.h"

#include <QFile>
#include <filesystem>
#include <system_error>

namespace corvella {

namespace {

namespace fs = std::filesystem;

constexpr char16_t kReplacement = u'\uFFFD';

// The entry of folder that Qt shows as name, when there is exactly one.
std::optional<std::string> EntryShownAs(const std::string& folder, const QString& name) {
  std::optional<std::string> found;
  std::error_code error;
  fs::directory_iterator it(folder.empty() ? fs::path("/") : fs::path(folder), error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    const std::string entry = it->path().filename().native();
    if (QFile::decodeName(QByteArray::fromStdString(entry)) != name) continue;
    if (found) return std::nullopt;  // two names look alike: neither is taken
    found = entry;
  }
  return found;
}

}  // namespace

QString QtPath::ToQt(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string QtPath::FromQt(const QString& path) {
  std::string bytes = QFile::encodeName(path).toStdString();
  if (!path.contains(QChar(kReplacement))) return bytes;
  std::error_code error;
  if (fs::exists(fs::path(bytes), error)) return bytes;
  // Rebuild the path one name at a time, each found in the folder the names before it make.
  std::string rebuilt = path.startsWith('/') ? "" : ".";
  const QStringList names = path.split('/', Qt::SkipEmptyParts);
  for (const QString& name : names) {
    std::optional<std::string> entry;
    if (name.contains(QChar(kReplacement))) entry = EntryShownAs(rebuilt, name);
    const std::string part = entry ? *entry : QFile::encodeName(name).toStdString();
    rebuilt += "/" + part;
  }
  if (!path.startsWith('/') && rebuilt.rfind("./", 0) == 0) rebuilt.erase(0, 2);
  return fs::exists(fs::path(rebuilt), error) ? rebuilt : bytes;
}

QUrl QtPath::ToUrl(const std::string& path) {
  std::error_code error;
  fs::path absolute = fs::absolute(fs::path(path), error);
  if (error) absolute = fs::path(path);
  const QByteArray bytes = QByteArray::fromStdString(absolute.lexically_normal().native());
  // Unreserved characters and the slashes stay; every other byte is written %XX.
  return QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"), QUrl::StrictMode);
}

std::optional<std::string> QtPath::FromUrl(const QUrl& url) {
  if (!url.isLocalFile()) return std::nullopt;
  // The path as the URL spells it, its bytes percent-encoded, decoded here as bytes.
  const QByteArray encoded = url.path(QUrl::FullyEncoded).toLatin1();
  return QByteArray::fromPercentEncoding(encoded).toStdString();
}

}  // namespace corvella
