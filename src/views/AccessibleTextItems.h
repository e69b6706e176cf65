#pragma once
// The words, sentences, lines and characters of a text as a screen reader asks for them
// (the item at, before or after an offset), found in time bounded by the text's length.
// The toolkit's own answer to these questions loops for good at the end of a text or at a
// text that has no word, so every text interface of the program answers through this.

#include <QAccessible>
#include <QString>

namespace corvella {

class AccessibleTextItems {
 public:
  // offset is a position in text (-1: the end); a position outside the text, or an item
  // that does not exist, gives an empty text and -1 for both ends.
  static QString At(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                    int* startOffset, int* endOffset);
  static QString Before(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                        int* startOffset, int* endOffset);
  static QString After(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                       int* startOffset, int* endOffset);
};

}  // namespace corvella
