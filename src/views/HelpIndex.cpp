/*
 * Cuts every page of a guide into sections at its headings and searches their plain text. The
 * constructor loads each page once through HelpPage, which has named the headings by then, and
 * keeps only the strings. Search returns pointers into sections_, so they last no longer than the
 * index.
 */
#include "views/HelpIndex.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <memory>

#include "views/HelpGuide.h"
#include "views/HelpPage.h"

namespace corvella {

HelpIndex::HelpIndex(const HelpGuide& guide) {
  for (const QString& page : guide.Pages()) {
    std::unique_ptr<QTextDocument> document = HelpPage::Load(guide.PagePath(page));
    if (!document) continue;
    // Starting at null for each page keeps text above its first heading out of the previous page's
    // last section.
    Section* section = nullptr;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
      const int level = block.blockFormat().headingLevel();
      if (level > 0 || !section) {
        Section next{page, {}, block.text(), level, {}};
        const QStringList names = HelpPage::HeadingNames(block);
        if (!names.isEmpty()) next.anchor = names.front();
        sections_.push_back(next);
        // push_back may move the sections, so the pointer is taken afresh after each one.
        section = &sections_.back();
      }
      if (!section->text.isEmpty()) section->text += '\n';
      section->text += block.text();
    }
  }
}

QString HelpIndex::PageTitle(const QString& page) const {
  for (const Section& section : sections_) {
    if (section.page == page && section.level > 0) return section.title;
  }
  return page;
}

QStringList HelpIndex::Words(const QString& words) {
  return words.simplified().split(' ', Qt::SkipEmptyParts);
}

std::vector<const HelpIndex::Section*> HelpIndex::Search(const QString& words) const {
  const QStringList wanted = Words(words);
  std::vector<const Section*> found;
  if (wanted.isEmpty()) return found;
  for (const Section& section : sections_) {
    // Words match anywhere, even inside longer ones: "find" also hits "finding".
    const bool all = std::all_of(wanted.begin(), wanted.end(), [&](const QString& word) {
      return section.text.contains(word, Qt::CaseInsensitive);
    });
    if (all) found.push_back(&section);
  }
  return found;
}

}  // namespace corvella
