/*
 * Turns a guide page into a document whose headings carry anchor names. Parse takes the id lines
 * out of the text and lists the ids heading by heading; once the Markdown has become a document,
 * NameHeadings pairs its headings with those lists purely by order. HeadingNames and
 * AnchorPosition read the names back from the document itself.
 */
#include "views/HelpPage.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace corvella {

HelpPage::Source HelpPage::Read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return Parse(QString::fromUtf8(file.readAll()));
}

HelpPage::Source HelpPage::Parse(const QString& text) {
  static const QRegularExpression heading(R"(^ {0,3}#{1,6}(\s|$))");
  static const QRegularExpression idLine(R"(^\s*<!--\s*id:\s*([\w-]+)\s*-->\s*$)");
  static const QRegularExpression fence(R"(^ {0,3}(```|~~~))");
  Source source;
  QStringList kept;
  QStringList pendingIds;
  bool inFence = false;
  for (const QString& line : text.split('\n')) {
    // Inside a fence a line like "# comment" is code; counting it as a heading would shift the ids
    // of all later ones.
    if (fence.match(line).hasMatch()) inFence = !inFence;
    if (!inFence) {
      if (const QRegularExpressionMatch id = idLine.match(line); id.hasMatch()) {
        pendingIds << id.captured(1);
        continue;
      }
      if (heading.match(line).hasMatch()) {
        // A heading without ids adds an empty list, which keeps list n with heading n.
        source.headingIds << pendingIds;
        pendingIds.clear();
      }
    }
    kept << line;
  }
  source.markdown = kept.join('\n');
  return source;
}

bool HelpPage::NameHeadings(QTextDocument& document, const Source& source) {
  QHash<QString, int> slugsSeen;
  qsizetype index = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() == 0) continue;
    QString slug = Slug(block.text());
    // A second heading of the same name gets "-1", as repository viewers number them.
    const int seen = slugsSeen[slug]++;
    // The count runs under the bare slug, so three headings "Notes" become "notes", "notes-1" and
    // "notes-2".
    if (seen > 0) slug += QString("-%1").arg(seen);
    QStringList names{slug};
    if (index < source.headingIds.size()) names << source.headingIds[index];
    ++index;
    QTextCursor cursor(block);
    // The names go on the whole heading text, and merging leaves its other formatting alone.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat anchor;
    anchor.setAnchor(true);
    anchor.setAnchorNames(names);
    cursor.mergeCharFormat(anchor);
  }
  return index == source.headingIds.size();
}

QStringList HelpPage::HeadingNames(const QTextBlock& block) {
  // An empty heading has no fragment to read names from.
  if (block.blockFormat().headingLevel() == 0 || block.begin().atEnd()) return {};
  return block.begin().fragment().charFormat().anchorNames();
}

int HelpPage::AnchorPosition(const QTextDocument& document, const QString& name) {
  if (name.isEmpty()) return -1;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (HeadingNames(block).contains(name)) return block.position();
  }
  return -1;
}

std::unique_ptr<QTextDocument> HelpPage::Load(const QString& path) {
  QFile file(path);
  if (!file.exists()) return nullptr;
  const Source source = Read(path);
  auto document = std::make_unique<QTextDocument>();
  document->setMarkdown(source.markdown);
  // Naming has to follow setMarkdown, which replaces the document's content.
  NameHeadings(*document, source);
  return document;
}

// Every space gives its own hyphen, even beside a dropped character: "Filters, sorting & find"
// becomes "filters-sorting--find".
QString HelpPage::Slug(const QString& heading) {
  QString slug;
  for (const QChar c : heading.trimmed().toLower()) {
    if (c.isLetterOrNumber() || c.isMark() || c == '-' || c == '_') {
      slug += c;
    } else if (c == ' ') {
      slug += '-';
    }
  }
  return slug;
}

}  // namespace corvella
