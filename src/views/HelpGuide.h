#pragma once
// The user guide shipped with the program: a folder of Markdown pages per language
// ("en/index.md", "de/index.md", ...), their pictures, and "topics.txt", which says which
// page (and heading id) belongs to each window and dialog.  Its contents page, index.md,
// is the list of pages: a page is part of the guide when index.md links to it.

#include <QHash>
#include <QString>
#include <QStringList>

namespace corvella {

class HelpGuide {
 public:
  // The guide of the installed or built program: "guide" in doc/ beside the program file,
  // one folder up (the programs of a build's tests/ folder), or share/corvella/ of the
  // installed tree (the program is libexec/corvella/corvella-gui).  "" when none is there.
  static QString FindFolder();

  // The guide in folder in language ("de"); English where the guide has no such language.
  HelpGuide(const QString& folder, const QString& language);
  // The language a guide in folder is shown in for language.
  static QString LanguageIn(const QString& folder, const QString& language);

  bool IsValid() const { return !pages_.isEmpty(); }
  const QString& Language() const { return language_; }
  // The folder of the language's pages.
  QString PageFolder() const;
  QString PagePath(const QString& page) const;
  // index.md and the pages it links to, in its order, each once ("list.md").
  const QStringList& Pages() const { return pages_; }
  // The link text with which index.md names a page ("" for index.md itself).
  QString PageCaption(const QString& page) const { return captions_.value(page); }

  // The page ("editor.md" or "filters.md#find") of the first window name that topics.txt
  // knows, names taken from the focused control outwards; "" when it knows none.
  QString Topic(const QStringList& windowNames) const;
  // Every window name topics.txt knows, with its page.
  const QHash<QString, QString>& Topics() const { return topics_; }

  static constexpr const char* kContents = "index.md";

 private:
  void ReadContents();
  void ReadTopics();

  QString folder_;
  QString language_;
  QStringList pages_;
  QHash<QString, QString> captions_;
  QHash<QString, QString> topics_;
};

}  // namespace corvella
