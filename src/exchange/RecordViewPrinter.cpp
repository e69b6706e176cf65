#include "exchange/RecordViewPrinter.h"

#include <algorithm>

#include "engine/ImageValue.h"
#include "engine/RecordFraming.h"

namespace corvella {

RecordViewPrinter::RecordViewPrinter(PrintCanvas& canvas, LinkedDatabases& links)
    : canvas_(canvas), links_(links), lineHeight_(canvas.TextHeight("Hi there!")) {}

void RecordViewPrinter::PrintHeader(const std::string& databaseName, const std::string& date,
                                    const std::string& time) {
  PrintTextBlock("Corvella Database: " + databaseName + "   Printed: " + date + " " + time, 0);
}

void RecordViewPrinter::PrintRecord(CorvellaPDB& database, int record, int depth) {
  // A record whose edit buffer cannot be made (no bytes) prints nothing.
  if (database.GetRecordData(record).empty()) return;
  std::string text;
  std::string line;
  for (int i = 0; i < kFieldSlots; ++i) {
    const int slot = database.Master().fieldOrder[static_cast<std::size_t>(i)];
    if (slot >= kFieldSlots) continue;
    const FieldDefinition& field = database.Field(slot);
    switch (field.type) {
      case FieldType::NotUsed:
        break;
      case FieldType::Image:  // printed whatever the export flag says
        PrintImage(GetValueBytes(database.GetRecordData(record), slot));
        break;
      case FieldType::Link:  // followed whatever the export flag says
        links_.WalkLinkedRecords(database, slot, record, AccessAction::OpenDatabase, false,
                                 [&](CorvellaPDB& child, int childRecord) {
                                   PrintRecord(child, childRecord, depth + 1);
                                 });
        break;
      default:
        if (!database.IsExported(slot)) break;
        text.clear();
        database.GetFieldText(record, slot, text, kMaxValueCharacters, false, true);
        line.assign(field.Name()).append(": ").append(text);
        PrintTextBlock(line, depth);
        break;
    }
  }
  PrintLine(kSeparator, depth);
}

void RecordViewPrinter::PrintTextBlock(std::string_view text, int depth) {
  // Most texts are one line without carriage returns: printed as they are, without a copy.
  std::string piece;
  while (!text.empty()) {
    const std::size_t lineFeed = text.find('\n');
    std::string_view part = text.substr(0, lineFeed);
    if (part.find('\r') != std::string_view::npos) {
      piece.assign(part);
      piece.erase(std::remove(piece.begin(), piece.end(), '\r'), piece.end());
      part = piece;
    }
    // Every piece ends in a line feed but the last, which is printed when not empty.
    if (lineFeed != std::string_view::npos || !part.empty()) PrintLine(part, depth);
    if (lineFeed == std::string_view::npos) break;
    text.remove_prefix(lineFeed + 1);
  }
}

std::string RecordViewPrinter::FittingStart(const std::string& line, std::size_t indent,
                                            int width) {
  std::string start = line;
  while (start.size() > indent && canvas_.TextWidth(start) >= width) {
    const std::size_t blank = start.find_last_of(' ');
    if (blank != std::string::npos && blank >= indent &&
        start.find_first_not_of(' ', indent) < blank) {
      start.resize(blank);
      start.resize(start.find_last_not_of(' ') + 1);  // and the blanks before the word
    } else {
      start.resize(start.size() > indent + 10 ? start.size() - 10 : indent);
    }
  }
  if (start.size() <= indent) start = line.substr(0, indent + 1);
  return start;
}

void RecordViewPrinter::PrintLine(std::string_view text, int depth) {
  const std::size_t indent = static_cast<std::size_t>(depth) * 3;
  const int width = 7 * canvas_.PixelsPerInch();
  std::string line = std::string(indent, ' ').append(text);
  while (canvas_.TextWidth(line) > width && line.size() > indent + 1) {
    const std::string start = FittingStart(line, indent, width);
    DrawLine(start);
    std::size_t rest = line.find_first_not_of(' ', start.size());
    line = std::string(indent, ' ').append(rest == std::string::npos ? "" : line.substr(rest));
  }
  DrawLine(line);
}

void RecordViewPrinter::DrawLine(std::string_view text) {
  canvas_.DrawText(kLeft, line_ * (lineHeight_ + kLineGap) + kTop, text);
  Advance(1);
}

void RecordViewPrinter::Advance(int lines) {
  line_ += lines;
  if (canvas_.PageHeight() - lineHeight_ < line_ * (lineHeight_ + kLineGap) + kTop) {
    canvas_.NewPage();
    ++pages_;
    line_ = 0;
  }
}

void RecordViewPrinter::PrintImage(std::span<const std::uint8_t> imageValue) {
  // A picture that would run off the page starts a new one, and the line after it is
  // checked as every line is: nothing is drawn below the page.
  const int top = line_ * (lineHeight_ + kLineGap) + kTop;
  if (line_ > 0 && top + 2 * ImagePixels::kHeight > canvas_.PageHeight()) {
    canvas_.NewPage();
    ++pages_;
    line_ = 0;
  }
  canvas_.DrawImage(kLeft, line_ * (lineHeight_ + kLineGap) + kTop, imageValue, 2);
  Advance(lineHeight_ > 0 ? 170 / lineHeight_ + 1 : 1);
}

}  // namespace corvella
