#pragma once
// One page of the user guide: a Markdown file whose headings are places a link can name.
// Each heading is found by its slug, as repository viewers make it ("Find and Find Again"
// gives "find-and-find-again"), and by the ids of the lines "<!-- id: NAME -->" just above
// it, which stay the same in every language (the help topics of the windows name them).

#include <QString>
#include <QStringList>
#include <memory>

class QTextBlock;
class QTextDocument;

namespace corvella {

class HelpPage {
 public:
  // The page's Markdown without its id lines, and the ids above each heading in order.
  struct Source {
    QString markdown;
    QList<QStringList> headingIds;
  };

  // Reads a page (UTF-8); an empty source when the file cannot be read.
  static Source Read(const QString& path);
  // Splits page text into its Markdown and the ids of its headings.
  static Source Parse(const QString& text);

  // Marks every heading of a document made from source.markdown as an anchor named by its
  // slug and its ids.  False when the document has another number of headings than the
  // source (a heading the id lines could not be matched with).
  static bool NameHeadings(QTextDocument& document, const Source& source);

  // The names a heading block answers to (its slug first, then its ids); none for a block
  // that is no heading.
  static QStringList HeadingNames(const QTextBlock& block);

  // Where the heading named name begins in document; -1 when no heading has that name.
  static int AnchorPosition(const QTextDocument& document, const QString& name);

  // The page as a document with its headings named; null when it cannot be read.
  static std::unique_ptr<QTextDocument> Load(const QString& path);

  // A heading's anchor as repository viewers make it: lower case, letters, digits, "-" and
  // "_" kept, spaces become "-", everything else dropped.
  static QString Slug(const QString& heading);
};

}  // namespace corvella
