/*
 * Locates the guide's folder, settles on a language and gathers the guide's pages and help topics.
 * The constructor does all the reading, contents page first and then topics.txt, and the lookups
 * afterwards answer from what was gathered. Pages come from the language's own folder, while
 * topics.txt lies above it and serves every language.
 */
#include "views/HelpGuide.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "views/HelpPage.h"

namespace corvella {

QString HelpGuide::FindFolder() {
  // applicationDirPath needs the application object, so without one no folder is reported.
  if (!QCoreApplication::instance()) return {};
  const QString program = QCoreApplication::applicationDirPath();
  for (const QString& candidate : {program + "/doc/guide", program + "/../doc/guide",
                                   program + "/../../share/corvella/guide"}) {
    // The English contents page decides, because LanguageIn falls back to English.
    if (QFileInfo(candidate + "/en/" + kContents).isFile()) {
      return QDir::cleanPath(QFileInfo(candidate).absoluteFilePath());
    }
  }
  return {};
}

HelpGuide::HelpGuide(const QString& folder, const QString& language)
    : folder_(folder), language_(LanguageIn(folder, language)) {
  ReadContents();
  ReadTopics();
}

QString HelpGuide::LanguageIn(const QString& folder, const QString& language) {
  return QFileInfo(folder + "/" + language + "/" + kContents).isFile() ? language : "en";
}

QString HelpGuide::PageFolder() const {
  return folder_ + "/" + language_;
}

QString HelpGuide::PagePath(const QString& page) const {
  return PageFolder() + "/" + page;
}

void HelpGuide::ReadContents() {
  const HelpPage::Source contents = HelpPage::Read(PagePath(kContents));
  // With no contents pages_ stays empty, which is what makes IsValid false.
  if (contents.markdown.isEmpty()) return;
  pages_ << kContents;
  // Links to pages of the same folder: "[Filters, sorting and find](filters.md)".
  static const QRegularExpression link(R"(\[([^\]]+)\]\(([\w.-]+\.md)(#[^)]*)?\))");
  for (auto it = link.globalMatch(contents.markdown); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    const QString page = match.captured(2);
    // A page linked twice keeps the place and caption of its first link; a link back to index.md
    // adds nothing.
    if (pages_.contains(page)) continue;
    pages_ << page;
    captions_.insert(page, match.captured(1));
  }
}

void HelpGuide::ReadTopics() {
  // Lines "WindowName page.md#id"; "#" at the start of a line begins a comment.
  QFile file(folder_ + "/topics.txt");
  if (!file.open(QIODevice::ReadOnly)) return;
  for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
    const QStringList words = line.simplified().split(' ', Qt::SkipEmptyParts);
    // Exactly two words make a topic, so blank lines drop out here too.
    if (words.size() != 2 || words[0].startsWith('#')) continue;
    topics_.insert(words[0], words[1]);
  }
}

QString HelpGuide::Topic(const QStringList& windowNames) const {
  // The order of windowNames decides, not the order in topics.txt.
  for (const QString& name : windowNames) {
    if (topics_.contains(name)) return topics_.value(name);
  }
  return {};
}

}  // namespace corvella
