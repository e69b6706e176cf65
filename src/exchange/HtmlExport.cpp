/*
 * Builds an HTML page row by row in a string, which is either the finished result or the buffer of
 * a file being written. WriteHtml does the work for both entry points and calls `rowDone` after
 * each row; through it the file export flushes, shows progress and stops. When that callback
 * returns false the page is left without its closing tags, so it must not be committed. Names, the
 * title and plain cell texts are escaped on the way, while the user's own snippets and the cells
 * of an Html-mode table go in unchanged.
 */
#include "exchange/HtmlExport.h"

#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>

#include "engine/RegularFile.h"
#include "engine/TranslatableText.h"
#include "exchange/ExportFileWriter.h"
#include "exchange/MappedFile.h"
#include "exchange/MarkupText.h"
#include "exchange/PictureEncoding.h"

namespace corvella {
namespace {

// Header and footer files are meant to be small snippets; a larger file is not read.
constexpr std::uint64_t kMaximumIncludedFile = 1 << 20;

// A file that is too large or cannot be read gives an empty text, and the page is written without
// it.
std::string ReadIncludedFile(const std::string& path) {
  if (path.empty()) return {};
  RegularFile file(path);
  // The size is checked before the contents are read. A file of exactly 1,048,576 bytes is still
  // taken.
  if (file.Size() > kMaximumIncludedFile) return {};
  std::unique_ptr<MappedFile> bytes = MappedFile::ReadRegular(file);
  // The text is copied because the mapping ends with this function.
  return bytes ? std::string(bytes->Text()) : std::string();
}

std::string Colour(std::uint32_t rgb) {
  char text[8];
  // The mask keeps the value to six digits, so "#", the digits and the closing null just fill the
  // eight characters: 0xFF gives "#0000FF".
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

void AppendNumberAttribute(std::string& out, const char* name, int value) {
  out += ' ';
  out += name;
  out += "=\"";
  out += std::to_string(value);
  out += '"';
}

// Cell texts hold CR LF line ends; a browser needs a break element to show them.
void AppendCellText(std::string& out, std::string_view text, bool escape) {
  std::size_t start = 0;
  // With "a\r\nb" the first pass ends at 1 and the second starts at 3. The comparison includes the
  // size, so a text ending in CR LF gets one last, empty pass instead of a read past its end. A
  // lone CR or LF makes no break.
  while (start <= text.size()) {
    std::size_t end = text.find("\r\n", start);
    const std::string_view line =
        text.substr(start, end == std::string_view::npos ? end : end - start);
    if (escape) {
      kHtmlMarkup.Append(out, line);
    } else {
      out += line;
    }
    if (end == std::string_view::npos) break;
    out += "<br>\r\n";
    start = end + 2;
  }
}

void AppendStyle(std::string& out, const HtmlSettings& settings) {
  out += "<style>\r\ntable.corvella { border-collapse: ";
  // Browsers ignore the spacing between cells when borders collapse, so any spacing needs separate
  // borders.
  out += settings.cellSpacing > 0 ? "separate" : "collapse";
  out += "; }\r\ntable.corvella td, table.corvella th { vertical-align: top;";
  if (settings.borderSize > 0) {
    out += " border: " + std::to_string(settings.borderSize) + "px solid #808080;";
  }
  if (!settings.fontFace.empty()) {
    out += " font-family: \"";
    // A face name that could close the declaration is not written.
    if (settings.fontFace.find_first_of("\"<>;{}\\") == std::string::npos) out += settings.fontFace;
    // Written for a refused name too, which leaves an empty family name but a complete
    // declaration.
    out += "\";";
  }
  if (settings.fontSizePoints > 0)
    out += " font-size: " + std::to_string(settings.fontSizePoints) + "pt;";
  if (settings.cellTextColour) out += " color: " + Colour(*settings.cellTextColour) + ";";
  out += " }\r\n";
  // Follows the shared rule with equal weight, so a header text colour set here wins over the cell
  // text colour.
  out += "table.corvella th {";
  if (settings.headerBackground)
    out += " background-color: " + Colour(*settings.headerBackground) + ";";
  if (settings.headerTextColour) out += " color: " + Colour(*settings.headerTextColour) + ";";
  out += " text-align: left; }\r\n";
  if (settings.cellBackground) {
    out += "table.corvella td { background-color: " + Colour(*settings.cellBackground) + "; }\r\n";
  }
  // The class in the selector makes this rule stronger than the plain cell background, so both can
  // be set at once.
  if (settings.alternateRowBackground) {
    out += "table.corvella tr.alternate td { background-color: " +
           Colour(*settings.alternateRowBackground) + "; }\r\n";
  }
  out += "</style>\r\n";
}

void WriteHtml(const OutputTable& table, const HtmlSettings& settings, std::string& out,
               const std::function<bool(int row)>& rowDone) {
  const CorvellaPDB& database = table.Database();
  const std::string title = settings.title.empty() ? database.GetDatabaseName() : settings.title;
  out += "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"windows-1252\">\r\n<title>";
  kHtmlMarkup.Append(out, title);
  out += "</title>\r\n";
  AppendStyle(out, settings);
  out += "</head>\r\n<body>\r\n";
  out += ReadIncludedFile(settings.headerFile);
  out += settings.textBeforeTable;
  out += "\r\n<table class=\"corvella\"";
  // A width of 0 or 150 writes no attribute, and the table takes its natural width.
  if (settings.tableWidthPercent > 0 && settings.tableWidthPercent <= 100) {
    out += " width=\"" + std::to_string(settings.tableWidthPercent) + "%\"";
  }
  AppendNumberAttribute(out, "border", std::max(settings.borderSize, 0));
  AppendNumberAttribute(out, "cellspacing", std::max(settings.cellSpacing, 0));
  AppendNumberAttribute(out, "cellpadding", std::max(settings.cellPadding, 0));
  out += ">\r\n";

  if (settings.showHeaderRow) {
    out += "<tr>";
    for (const OutputColumn& column : table.Columns()) {
      out += "<th>";
      kHtmlMarkup.Append(out, column.name);
      out += "</th>";
    }
    out += "</tr>\r\n";
  }

  // The cells of an Html-mode table are escaped already; a second pass would turn "&amp;" into
  // "&amp;amp;".
  const bool escapeCells = table.Mode() != OutputMode::Html;
  OutputCell cell;
  for (int row = 0; row < table.RowCount(); ++row) {
    // Rows count from 0, so the second, fourth and sixth data rows are marked. Without a colour
    // the class would have no rule and is left out.
    out += row % 2 == 1 && settings.alternateRowBackground ? "<tr class=\"alternate\">" : "<tr>";
    for (int column = 0; column < table.ColumnCount(); ++column) {
      const OutputColumn& output = table.Columns()[static_cast<std::size_t>(column)];
      table.GetCell(row, column, cell);
      out += "<td>";
      if (output.IsPicture()) {
        // The cell itself is written even without a picture, so later columns do not move to the
        // left.
        if (!cell.picture.empty() && settings.picturesEmbedded) {
          out += "<img width=\"160\" height=\"100\" alt=\"\" src=\"";
          out += PictureEncoding::ToPngDataAddress(cell.picture);
          out += "\">";
        }
      } else if (output.IsCheckBox()) {
        out += cell.checked ? "<input type=\"checkbox\" checked disabled>"
                            : "<input type=\"checkbox\" disabled>";
      } else {
        AppendCellText(out, cell.text, escapeCells);
      }
      out += "</td>";
    }
    out += "</tr>\r\n";
    if (!rowDone(row)) return;  // cancelled: the caller writes nothing
  }
  out += "</table>\r\n";
  out += settings.textAfterTable;
  out += ReadIncludedFile(settings.footerFile);
  out += "\r\n</body>\r\n</html>\r\n";
}

}  // namespace

std::string MakeHtmlPage(const OutputTable& table, const HtmlSettings& settings) {
  std::string page;
  WriteHtml(table, settings, page, [](int) { return true; });
  return page;
}

int ExportToHTML(const OutputTable& table, const std::string& path, const HtmlSettings& settings) {
  UserPrompts& prompts = table.Database().Context().Prompts();
  prompts.ProgressStart(CORVELLA_TEXT("Core", "Exporting to HTML File..."), 0, table.RowCount());
  ExportFileWriter file(path);
  if (!file.Open()) {
    // The progress was started before the file was opened, so this exit has to end it too.
    prompts.ProgressEnd();
    return 0;
  }
  WriteHtml(table, settings, file.Buffer(), [&](int row) {
    // Flushing between rows keeps a large table from piling up in memory.
    file.FlushIfFull();
    prompts.ProgressPosition(row);
    return !prompts.ProgressCancelled();
  });
  // A cancelled export leaves no file (nor an old one replaced).
  const bool written = !prompts.ProgressCancelled() && file.Commit();
  // Ended only after the last look at ProgressCancelled, which asks about the progress still
  // running.
  prompts.ProgressEnd();
  return written ? 1 : 0;
}

}  // namespace corvella
