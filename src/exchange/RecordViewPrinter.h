#pragma once
// Records printed as the record editor shows them ("Record View Format"): one
// "Name: value" line per field in the field order, long lines wrapped at blanks within
// 7 inches, pictures drawn at twice their size, linked records printed indented in place
// of their Link field, and a new page whenever the next line would not fit.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/CorvellaPDB.h"
#include "exchange/LinkedDatabases.h"
#include "exchange/PrintCanvas.h"

namespace corvella {

class RecordViewPrinter {
 public:
  static constexpr const char* kSeparator =
      "----------------------------------------------------";  // 52 hyphens
  static constexpr int kMaxValueCharacters = 4000;
  static constexpr int kLeft = 20;
  static constexpr int kTop = 10;
  static constexpr int kLineGap = 5;

  RecordViewPrinter(PrintCanvas& canvas, LinkedDatabases& links);

  // "Corvella Database: <name>   Printed: <date> <time>", the first line of a job.
  void PrintHeader(const std::string& databaseName, const std::string& date,
                   const std::string& time);
  void PrintRecord(CorvellaPDB& database, int record, int depth);
  // Each line of text (carriage returns dropped), the last one when it is not empty.
  void PrintTextBlock(std::string_view text, int depth);
  // One line, wrapped onto following lines when wider than 7 inches.
  void PrintLine(std::string_view text, int depth);
  void PrintImage(std::span<const std::uint8_t> imageValue);

  int LineNumber() const { return line_; }
  int PageCount() const { return pages_; }

 private:
  // The longest start of line narrower than width: cut at blanks after the indentation,
  // else 10 characters at a time (at least one character, so that printing goes on).
  std::string FittingStart(const std::string& line, std::size_t indent, int width);
  void DrawLine(std::string_view text);
  void Advance(int lines);

  PrintCanvas& canvas_;
  LinkedDatabases& links_;
  int lineHeight_;
  int line_ = 0;
  int pages_ = 0;
};

}  // namespace corvella
