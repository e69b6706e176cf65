/*
 * Works out a folder and file name to propose for output, treating paths as text divided by '/'. A
 * saved database keeps its own folder; only an untitled one depends on Folder, and so on the last
 * Remember call.
 */
#include "frame/OutputLocation.h"

#include <QDir>
#include <QStandardPaths>

#include "engine/CorvellaPDB.h"
#include "views/FileNameExtension.h"
#include "views/QtPath.h"

namespace corvella {

namespace {

// Index just past the last slash, or 0 without a folder: "a/b.pdb" gives 2.
std::size_t NameStart(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

}  // namespace

void OutputLocation::Remember(const std::string& writtenPath) {
  const std::size_t nameStart = NameStart(writtenPath);
  if (nameStart == 0) return;  // no folder to remember
  // The closing slash is dropped except for the root: "/docs/x.pdb" leaves "/docs", and "/x.pdb"
  // leaves "/".
  lastFolder_ = writtenPath.substr(0, nameStart > 1 ? nameStart - 1 : 1);
}

std::string OutputLocation::Folder() const {
  if (!lastFolder_.empty()) return lastFolder_;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QDir(documents).exists()) return QtPath::FromQt(documents);
  return QtPath::FromQt(QDir::homePath());
}

std::string OutputLocation::BasePath(const CorvellaPDB& database) const {
  if (database.IsUntitled()) {
    std::string folder = Folder();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder + PortableFileName(database.SuggestedFileName());
  }
  const std::string& path = database.GetFileName();
  const std::size_t nameStart = NameStart(path);
  return path.substr(0, nameStart) + PortableFileName(path.substr(nameStart));
}

}  // namespace corvella
