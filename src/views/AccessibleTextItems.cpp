#include "views/AccessibleTextItems.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

namespace corvella {

namespace {

// The offsets where the items of a kind begin, with the text's end last: 0, ..., size.
// Words are the runs a word boundary starts or ends (a word, or what lies between two),
// lines end after their line feed.
std::vector<int> ItemStarts(const QString& text, QAccessible::TextBoundaryType boundary) {
  const int size = static_cast<int>(text.size());
  std::vector<int> starts{0};
  auto add = [&](int position) {
    if (position > starts.back() && position <= size) starts.push_back(position);
  };
  switch (boundary) {
    case QAccessible::NoBoundary:
      break;
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
      for (int i = 0; i < size; ++i) {
        if (text[i] == QLatin1Char('\n')) add(i + 1);
      }
      break;
    case QAccessible::CharBoundary:
    case QAccessible::WordBoundary:
    case QAccessible::SentenceBoundary: {
      const auto type = boundary == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
                        : boundary == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                : QTextBoundaryFinder::Sentence;
      QTextBoundaryFinder finder(type, text);
      // Each step moves forward (the finder answers -1 at the end), so this ends within
      // size steps.
      for (qsizetype position = finder.toNextBoundary(); position > starts.back();
           position = finder.toNextBoundary()) {
        const bool itemEdge = finder.boundaryReasons() &
                              (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem);
        if (type != QTextBoundaryFinder::Word || itemEdge || position == size) {
          add(static_cast<int>(position));
        }
        if (position >= size) break;
      }
      break;
    }
  }
  if (starts.back() != size) starts.push_back(size);
  return starts;
}

QString None(int* startOffset, int* endOffset) {
  *startOffset = -1;
  *endOffset = -1;
  return {};
}

// The item from starts[item] to starts[item + 1], or none when there is no such item.
QString Item(const QString& text, const std::vector<int>& starts, long item, int* startOffset,
             int* endOffset) {
  if (item < 0 || item + 1 >= static_cast<long>(starts.size())) {
    return None(startOffset, endOffset);
  }
  *startOffset = starts[item];
  *endOffset = starts[item + 1];
  return text.mid(*startOffset, *endOffset - *startOffset);
}

// The index of the item holding offset; at the text's end, the last item (a screen reader
// asks for the word just typed there).  -1 when offset lies outside the text.
long ItemIndex(const QString& text, const std::vector<int>& starts, int offset) {
  const int size = static_cast<int>(text.size());
  if (offset == -1) offset = size;
  if (offset < 0 || offset > size || size == 0) return -1;
  if (offset == size) return static_cast<long>(starts.size()) - 2;
  return static_cast<long>(std::upper_bound(starts.begin(), starts.end(), offset) -
                           starts.begin()) -
         1;
}

}  // namespace

QString AccessibleTextItems::At(const QString& text, int offset,
                                QAccessible::TextBoundaryType boundary, int* startOffset,
                                int* endOffset) {
  // There is no character at the end, only before it.
  const int size = static_cast<int>(text.size());
  if (boundary == QAccessible::CharBoundary && (offset == size || offset == -1)) {
    return None(startOffset, endOffset);
  }
  const std::vector<int> starts = ItemStarts(text, boundary);
  return Item(text, starts, ItemIndex(text, starts, offset), startOffset, endOffset);
}

QString AccessibleTextItems::Before(const QString& text, int offset,
                                    QAccessible::TextBoundaryType boundary, int* startOffset,
                                    int* endOffset) {
  const int size = static_cast<int>(text.size());
  const std::vector<int> starts = ItemStarts(text, boundary);
  long item = ItemIndex(text, starts, offset);
  if (item < 0) return None(startOffset, endOffset);
  // At the end there is no character, so the character before it is the last one.
  const bool atEnd = offset == size || offset == -1;
  if (!(atEnd && boundary == QAccessible::CharBoundary)) --item;
  return Item(text, starts, item, startOffset, endOffset);
}

QString AccessibleTextItems::After(const QString& text, int offset,
                                   QAccessible::TextBoundaryType boundary, int* startOffset,
                                   int* endOffset) {
  const int size = static_cast<int>(text.size());
  if (offset == size || offset == -1) return None(startOffset, endOffset);
  const std::vector<int> starts = ItemStarts(text, boundary);
  const long item = ItemIndex(text, starts, offset);
  if (item < 0) return None(startOffset, endOffset);
  return Item(text, starts, item + 1, startOffset, endOffset);
}

}  // namespace corvella
