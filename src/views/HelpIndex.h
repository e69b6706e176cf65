#pragma once
// The sections of every page of a guide, read once: the help window's contents list them and
// its search looks through their text.

#include <QString>
#include <QStringList>
#include <vector>

namespace corvella {

class HelpGuide;

class HelpIndex {
 public:
  struct Section {
    QString page;    // "filters.md"
    QString anchor;  // the heading's slug; "" for the text above a page's first heading
    QString title;   // the heading's text (the page's title for its first heading)
    int level = 0;   // 1 for the page's title, 2 for its sections, ...
    QString text;    // the heading and what follows it up to the next heading, plain
  };

  explicit HelpIndex(const HelpGuide& guide);

  // Every section of every page, pages in the guide's order.
  const std::vector<Section>& Sections() const { return sections_; }
  // The title of a page (its first heading), or its file name.
  QString PageTitle(const QString& page) const;

  // The sections whose text holds every word of words (letter case ignored), in the
  // guide's order; none for no word.
  std::vector<const Section*> Search(const QString& words) const;
  // The words of a search ("find  again" gives "find", "again").
  static QStringList Words(const QString& words);

 private:
  std::vector<Section> sections_;
};

}  // namespace corvella
