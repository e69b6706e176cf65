/*
 * Sorts a list of addresses in the constructor, where each one ends as a database path, an import
 * path or a problem with its reason. Files are opened only to be checked, and just their paths are
 * kept, so whoever opens them later must still expect failure and can report it through Refuse.
 * Summary then turns all collected problems into one text.
 */
#include "frame/HandedOverFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cerrno>
#include <memory>
#include <system_error>

#include "engine/CorvellaPDB.h"
#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"
#include "exchange/MappedFile.h"
#include "views/QtPath.h"

namespace corvella {

namespace {

QString DisplayPath(const std::string& path) {
  return QtPath::ToQt(path);
}

}  // namespace

// The checks run in order: local path, regular file, suffix, header. The first that fails or
// decides ends the turn. total_ counts every address, refused and repeated ones included.
HandedOverFiles::HandedOverFiles(const QStringList& uris) : total_(static_cast<int>(uris.size())) {
  for (const QString& uri : uris) {
    const std::optional<std::string> local = QtPath::FromUrl(QUrl(uri));
    // Without a local path there is only the address itself to show, so this goes to RefuseShown
    // directly.
    if (!local) {
      RefuseShown(ShownName(uri), CORVELLA_TEXT("Core", "not a local file"));
      continue;
    }
    const std::string& path = *local;
    // Only a regular file is read at all (never a pipe or a device), and a database only
    // when its header says it is one.
    int error = 0;
    const std::unique_ptr<MappedFile> file = MappedFile::OpenRegular(path, &error);
    if (!file) {
      // EINVAL is read as "not a regular file"; any other code is reported in the system's own
      // words.
      Refuse(path, error == EINVAL ? TextPattern(CORVELLA_TEXT("Core", "not a regular file"))
                                   : TextPattern::Path(std::generic_category().message(error)));
      continue;
    }
    // Only the last suffix counts, in any case: "stock.PDB" goes on to the header check, while
    // "stock.pdb.csv" becomes an import without its content being looked at.
    if (QFileInfo(DisplayPath(path)).suffix().compare("pdb", Qt::CaseInsensitive) != 0) {
      imports_.push_back(path);
      continue;
    }
    PdbHeader header;
    if (CorvellaPDB::ReadPdbHeader(file->Bytes(), header) != 1) {
      Refuse(path, CORVELLA_TEXT("Core", "not a Corvella database"));
      continue;
    }
    databases_.push_back(path);
  }
}

// A name of 80 characters is kept whole. For 81, half is (80 - 1) / 2 = 39, so 39 + 1 + 39 = 79
// characters remain.
std::string HandedOverFiles::ShownName(const QString& name) {
  if (name.size() <= kShownNameLength) return QFile::encodeName(name).toStdString();
  const int half = (kShownNameLength - 1) / 2;
  return QFile::encodeName(name.left(half) + QChar(0x2026) + name.right(half)).toStdString();
}

// Adds to the problems only: a path already in databases_ or imports_ stays there, and total_ does
// not change.
void HandedOverFiles::Refuse(const std::string& path, const TextPattern& reason) {
  RefuseShown(ShownName(DisplayPath(path)), reason);
}

void HandedOverFiles::RefuseShown(const std::string& shownName, const TextPattern& reason) {
  problems_.emplace_back(shownName, reason);
}

// With 12 refused of 15, the text is a heading with both numbers, ten named files and "... and 2
// more."; with exactly ten refused the last line is absent. Ask HasProblems first, as the heading
// is produced even for none.
TextPattern HandedOverFiles::Summary() const {
  const long long refused = static_cast<long long>(problems_.size());
  std::vector<TextPattern> paragraphs = {TextPattern::Fill(
      CORVELLA_TEXT("Core", "%1 of the %2 files handed over could not be opened:"),
      {TextPattern::Number(refused), TextPattern::Number(total_)})};
  const long long listed = std::min<long long>(kListedProblems, refused);
  for (long long i = 0; i < listed; ++i) {
    paragraphs.push_back(TextPattern::Fill(
        CORVELLA_TEXT("Core", "%1: %2"),
        {TextPattern::Path(problems_[i].first), problems_[i].second}));
  }
  if (refused > listed) {
    paragraphs.push_back(TextPattern::Fill(CORVELLA_TEXT("Core", "... and %1 more."),
                                           {TextPattern::Number(refused - listed)}));
  }
  return TextPattern::Paragraphs(std::move(paragraphs));
}

}  // namespace corvella
