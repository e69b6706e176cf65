#include "exchange/DocExport.h"

#include <cstdint>
#include <functional>

#include "engine/TranslatableText.h"
#include "exchange/ExportFileWriter.h"
#include "exchange/PictureEncoding.h"

namespace corvella {
namespace {

constexpr int kTwipsPerPixel = 15;  // at 96 pixels per inch
// The usable width of a landscape A4 or Letter page; wider tables are scaled down to it.
constexpr int kMaximumTableTwips = 13500;

void AppendHexByte(std::string& out, unsigned char byte) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 15];
}

std::vector<int> CellRightEdges(const OutputTable& table) {
  long long total = 0;
  for (const OutputColumn& column : table.Columns()) total += column.width;
  const long long scaled = total * kTwipsPerPixel;
  std::vector<int> edges;
  long long edge = 0;
  for (const OutputColumn& column : table.Columns()) {
    long long width = static_cast<long long>(column.width) * kTwipsPerPixel;
    if (scaled > kMaximumTableTwips) width = width * kMaximumTableTwips / scaled;
    edge += std::max<long long>(width, 1);
    edges.push_back(static_cast<int>(edge));
  }
  return edges;
}

void AppendRowStart(std::string& out, const std::vector<int>& edges, bool header) {
  out += "\\trowd\\trgaph108\\trleft0";
  if (header) out += "\\trhdr";
  for (const int edge : edges) {
    out +=
        "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
        "\\clbrdrr\\brdrs\\brdrw10\\cellx";
    out += std::to_string(edge);
  }
  out += "\r\n";
}

// A character outside the code page as \uN (a signed 16-bit number, as RTF wants) and
// the one character (\uc1) that readers without Unicode show instead.  The fallback
// follows the number directly: a blank there would only end the control word, and the
// next control word (\cell, say) would be skipped as the fallback.  The fallback is a
// printable character other than a digit, a blank or one of \ { }.
void AppendRtfUnicode(std::string& out, char16_t character, char fallback) {
  out += "\\u";
  out += std::to_string(static_cast<std::int16_t>(character));
  out += fallback;
}

void AppendPicture(std::string& out, std::span<const std::uint8_t> value) {
  const std::string png = PictureEncoding::ToPng(value);
  out += "{\\pict\\pngblip\\picw160\\pich100\\picwgoal2400\\pichgoal1500\r\n";
  for (std::size_t i = 0; i < png.size(); ++i) {
    AppendHexByte(out, static_cast<unsigned char>(png[i]));
    if (i % 64 == 63) out += "\r\n";
  }
  out += "}";
}

void WriteRtf(const OutputTable& table, std::string& out,
              const std::function<bool(int row)>& rowDone) {
  const std::vector<int> edges = CellRightEdges(table);
  out +=
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
      "{\\f1\\fnil\\fcharset2 Segoe UI Symbol;}}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20\r\n";
  if (!edges.empty()) {
    AppendRowStart(out, edges, true);
    for (const OutputColumn& column : table.Columns()) {
      out += "\\pard\\intbl\\b ";
      AppendRtfText(out, column.name);
      out += "\\b0\\cell\r\n";
    }
    out += "\\row\r\n";
  }
  // Every data row starts with the same cell definitions.
  std::string rowStart;
  AppendRowStart(rowStart, edges, false);
  OutputCell cell;
  for (int row = 0; row < table.RowCount() && !edges.empty(); ++row) {
    out += rowStart;
    for (int column = 0; column < table.ColumnCount(); ++column) {
      const OutputColumn& output = table.Columns()[static_cast<std::size_t>(column)];
      table.GetCell(row, column, cell);
      out += "\\pard\\intbl ";
      if (output.IsPicture()) {
        if (!cell.picture.empty()) AppendPicture(out, cell.picture);
      } else if (output.IsCheckBox()) {
        // U+2612 (box with a cross) or U+2610 (empty box); readers without Unicode show X or
        // a hyphen.
        if (cell.checked) {
          AppendRtfUnicode(out, u'\u2612', 'X');
        } else {
          AppendRtfUnicode(out, u'\u2610', '-');
        }
      } else {
        AppendRtfText(out, cell.text);
      }
      out += "\\cell\r\n";
    }
    out += "\\row\r\n";
    if (!rowDone(row)) return;  // cancelled: the caller writes nothing
  }
  out += "\\pard\\par\r\n}\r\n";
}

}  // namespace

void AppendRtfText(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Printable ASCII other than the three RTF specials is copied in runs.
    std::size_t end = i;
    while (end < text.size()) {
      const unsigned char b = static_cast<unsigned char>(text[end]);
      if (b < 0x20 || b >= 0x7F || b == '\\' || b == '{' || b == '}') break;
      ++end;
    }
    out.append(text.data() + i, end - i);
    if (end == text.size()) break;
    i = end;
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\r') {
      out += "\\line ";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\\line ";
    } else if (c == '\t') {
      out += "\\tab ";
    } else if (c < 0x20 || c == 0x7F) {
      continue;
    } else if (c > 127) {
      out += "\\'";
      AppendHexByte(out, c);
    } else {
      out += static_cast<char>(c);
    }
  }
}

std::string MakeRtfDocument(const OutputTable& table) {
  std::string document;
  WriteRtf(table, document, [](int) { return true; });
  return document;
}

int ExportToDoc(const OutputTable& table, const std::string& path) {
  UserPrompts& prompts = table.Database().Context().Prompts();
  prompts.ProgressStart(CORVELLA_TEXT("Core", "Exporting to Microsoft Word Document File..."), 0,
                        table.RowCount());
  ExportFileWriter file(path);
  if (!file.Open()) {
    prompts.ProgressEnd();
    return 0;
  }
  WriteRtf(table, file.Buffer(), [&](int row) {
    file.FlushIfFull();
    prompts.ProgressPosition(row);
    return !prompts.ProgressCancelled();
  });
  // A cancelled export leaves no file (nor an old one replaced).
  const bool written = !prompts.ProgressCancelled() && file.Commit();
  prompts.ProgressEnd();
  return written ? 1 : 0;
}

}  // namespace corvella
