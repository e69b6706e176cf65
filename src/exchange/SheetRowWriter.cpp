/*
 * Appends worksheet rows as XML text to a string owned by the caller, without building a tree.
 * WriteRow walks the columns and merges texts with kept styles, and WriteCell decides whether a
 * column needs a cell and in which form. The pieces of markup that repeat from row to row are made
 * once and reused.
 */
#include "exchange/SheetRowWriter.h"

#include <algorithm>
#include <charconv>

#include "exchange/MarkupText.h"

namespace corvella {

// There is no zero digit, so each step takes one off first: column 25 gives "Z", 26 gives "AA" and
// 27 gives "AB".
std::string SpreadsheetColumnLetters(int column) {
  std::string letters;
  for (int n = column + 1; n > 0; n = (n - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return letters;
}

SheetRowWriter::SheetRowWriter(std::string& out, std::string prefix)
    : out_(out), prefix_(std::move(prefix)) {
  // Begins with the quote that closes the preceding attribute and stops before the end of the last
  // tag, so that WriteCell can still add xml:space to it.
  textOpening_ = "\" t=\"inlineStr\"><" + prefix_ + "is><" + prefix_ + "t";
  textClosing_ = "</" + prefix_ + "t></" + prefix_ + "is></" + prefix_ + "c>";
}

void SheetRowWriter::WriteRow(int rowNumber, const KeptRow* kept,
                              const std::vector<std::string>& texts) {
  char number[16];
  const auto written = std::to_chars(number, number + sizeof number, rowNumber);
  const std::string_view rowText(number, static_cast<std::size_t>(written.ptr - number));
  Open("row");
  out_ += " r=\"";
  out_ += rowText;
  out_ += '"';
  if (kept) {
    for (const auto& [name, value] : kept->attributes) {
      out_ += ' ';
      out_ += name;
      out_ += "=\"";
      // Values were unescaped when the old sheet was parsed and must be escaped again.
      kUtf8AttributeMarkup.Append(out_, value);
      out_ += '"';
    }
  }
  out_ += '>';
  const int columns = static_cast<int>(texts.size());
  if (!kept || kept->cellStyles.empty()) {
    for (int column = 0; column < columns; ++column) {
      WriteCell(column, rowText, nullptr, &texts[static_cast<std::size_t>(column)]);
    }
  } else {
    // A side that has run out counts as kMaximumSheetColumns, which is above any kept column, so
    // the minimum picks the other side. With two texts and styles at columns 1 and 5, column 0
    // gets text only, 1 both, and 5 a style only.
    const std::map<int, std::string>& styles = kept->cellStyles;
    auto style = styles.begin();
    int column = 0;
    while (column < columns || style != styles.end()) {
      const int textColumn = column < columns ? column : kMaximumSheetColumns;
      const int styledColumn = style != styles.end() ? style->first : kMaximumSheetColumns;
      const int next = std::min(textColumn, styledColumn);
      WriteCell(next, rowText, next == styledColumn ? &style->second : nullptr,
                next == textColumn ? &texts[static_cast<std::size_t>(next)] : nullptr);
      if (next == textColumn) ++column;
      if (next == styledColumn) ++style;
    }
  }
  Close("row");
}

void SheetRowWriter::Open(const char* element) {
  out_ += '<';
  out_ += prefix_;
  out_ += element;
}
void SheetRowWriter::Close(const char* element) {
  out_ += "</";
  out_ += prefix_;
  out_ += element;
  out_ += '>';
}

void SheetRowWriter::WriteCell(int column, std::string_view rowNumber, const std::string* style,
                               const std::string* text) {
  const bool hasText = text && !text->empty();
  if (!hasText && !style) return;
  out_ += CellOpening(column);
  // The opening ends with the column letters, so the row number completes the reference, as in
  // "AB12".
  out_ += rowNumber;
  if (style) {
    out_ += "\" s=\"";
    kUtf8AttributeMarkup.Append(out_, *style);
  }
  if (!hasText) {
    out_ += "\"/>";
    return;
  }
  out_ += textOpening_;
  // Readers drop white space at either end of a text unless told to keep it.
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  if (isSpace(text->front()) || isSpace(text->back())) {
    out_ += " xml:space=\"preserve\">";
  } else {
    out_ += '>';
  }
  kXmlTextMarkup.Append(out_, *text);
  out_ += textClosing_;
}

// Asking for column 5 first also makes 0 to 4. The reference may dangle once a later call
// lengthens the list, so it is to be used at once.
const std::string& SheetRowWriter::CellOpening(int column) {
  while (static_cast<int>(cellOpenings_.size()) <= column) {
    cellOpenings_.push_back("<" + prefix_ + "c r=\"" +
                            SpreadsheetColumnLetters(static_cast<int>(cellOpenings_.size())));
  }
  return cellOpenings_[static_cast<std::size_t>(column)];
}

}  // namespace corvella
