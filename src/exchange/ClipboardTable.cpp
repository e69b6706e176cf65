#include "exchange/ClipboardTable.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/CaseInsensitive.h"
#include "engine/Windows1252.h"
#include "exchange/MarkupText.h"

namespace corvella {
namespace {

// The most cells and rows read from one HTML text: a paste never holds more records than a
// database, nor more fields.
constexpr std::size_t kMostRows = 65001;
constexpr std::size_t kMostCells = 64;

std::string TabCell(const std::string& text) {
  if (text.find_first_of("\t\r\n\"") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// A cell's text in the table: its lines escaped as markup text (UTF-8 already), <br>
// between them.
void AppendCell(std::string& out, std::string_view text) {
  static constexpr MarkupText kMarkup(MarkupText::Rules{});
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find_first_of("\r\n", start);
    kMarkup.Append(out, text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    out += "<br>";
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  Windows1252::AppendCodePoint(out, code);
}

// The character a reference at text[at] ('&') stands for, appended to out; returns the
// bytes it took (1 for a lone '&', taken as itself).
std::size_t ReadReference(std::string_view text, std::size_t at, std::string& out) {
  const std::size_t end = text.find(';', at);
  if (end == std::string_view::npos || end - at > 10) {
    out += '&';
    return 1;
  }
  const std::string_view name = text.substr(at + 1, end - at - 1);
  static const struct {
    const char* name;
    char32_t code;
  } kNamed[] = {{"amp", '&'},    {"lt", '<'},     {"gt", '>'},     {"quot", '"'},
                {"apos", '\''},  {"nbsp", 0xA0},  {"euro", 0x20AC}, {"shy", 0xAD},
                {"auml", 0xE4},  {"ouml", 0xF6},  {"uuml", 0xFC},  {"Auml", 0xC4},
                {"Ouml", 0xD6},  {"Uuml", 0xDC},  {"szlig", 0xDF}, {"eacute", 0xE9}};
  for (const auto& named : kNamed) {
    if (name == named.name) {
      AppendUtf8(out, named.code);
      return end - at + 1;
    }
  }
  if (name.size() >= 2 && name[0] == '#') {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    std::uint32_t code = 0;
    const auto [stop, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    if (!digits.empty() && error == std::errc() && stop == digits.data() + digits.size()) {
      AppendUtf8(out, code);
      return end - at + 1;
    }
  }
  out += '&';
  return 1;
}

// A cell's text: runs of white space as one blank, as a browser shows them, the blanks at
// its ends and around its line breaks taken away.
std::string CellText(const std::string& raw) {
  std::string text;
  bool blank = false;
  for (char c : raw) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
      blank = true;
      continue;
    }
    if (c == '\x01') {  // a line break of the markup
      while (!text.empty() && text.back() == ' ') text.pop_back();
      if (!text.empty()) text += '\n';
      blank = false;
      continue;
    }
    if (blank && !text.empty() && text.back() != '\n') text += ' ';
    blank = false;
    text += c;
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

std::string ClipboardTable::ToTabSeparated(const ClipboardRows& rows) {
  std::string text;
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) text += '\t';
      text += TabCell(row[i]);
    }
    text += '\n';
  }
  return text;
}

std::string ClipboardTable::ToHtml(const ClipboardRows& rows) {
  std::string html =
      "<html><head><meta charset=\"utf-8\"></head><body>\n<table border=\"1\">\n";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    html += "<tr>";
    const char* cell = r == 0 ? "th" : "td";
    for (const std::string& value : rows[r]) {
      html += '<';
      html += cell;
      html += '>';
      AppendCell(html, value);
      html += "</";
      html += cell;
      html += '>';
    }
    html += "</tr>\n";
  }
  html += "</table>\n</body></html>\n";
  return html;
}

ClipboardRows ClipboardTable::FromHtml(std::string_view html) {
  ClipboardRows rows;
  int depth = 0;          // tables open
  bool inCell = false;    // inside a cell of the first table
  bool skipping = false;  // inside <script> or <style>
  std::string raw;
  auto endCell = [&] {
    if (inCell && !rows.empty() && rows.back().size() < kMostCells) {
      rows.back().push_back(CellText(raw));
    }
    inCell = false;
    raw.clear();
  };
  for (std::size_t at = 0; at < html.size();) {
    const char c = html[at];
    if (c != '<') {
      if (inCell && !skipping) {
        if (c == '&') {
          at += ReadReference(html, at, raw);
          continue;
        }
        raw += c;
      }
      ++at;
      continue;
    }
    if (html.substr(at).starts_with("<!--")) {
      const std::size_t end = html.find("-->", at + 4);
      at = end == std::string_view::npos ? html.size() : end + 3;
      continue;
    }
    const std::size_t end = html.find('>', at);
    if (end == std::string_view::npos) break;
    const bool closing = at + 1 < html.size() && html[at + 1] == '/';
    const std::size_t nameStart = at + (closing ? 2 : 1);
    std::size_t nameEnd = nameStart;
    while (nameEnd < end && std::isalnum(static_cast<unsigned char>(html[nameEnd]))) ++nameEnd;
    const std::string name = CaseInsensitive::Lower(html.substr(nameStart, nameEnd - nameStart));
    at = end + 1;
    if (name == "script" || name == "style") {
      skipping = !closing;
      continue;
    }
    if (name == "table") {
      if (closing) {
        --depth;
        if (depth <= 0) {
          endCell();
          if (!rows.empty()) break;  // the first table is read
          depth = 0;
        }
      } else {
        ++depth;
      }
      continue;
    }
    if (depth != 1) {
      // Inside a nested table: its cells and rows end lines of the outer cell.
      if (inCell && (name == "br" || name == "tr" || name == "p" || name == "div")) raw += '\x01';
      continue;
    }
    if (name == "tr") {
      endCell();
      if (!closing) {
        if (rows.size() >= kMostRows) break;
        rows.emplace_back();
      }
    } else if (name == "td" || name == "th") {
      endCell();
      if (!closing) {
        if (rows.empty()) rows.emplace_back();
        inCell = true;
      }
    } else if (inCell && (name == "br" || ((name == "p" || name == "div") && closing))) {
      raw += '\x01';
    }
  }
  endCell();
  // Rows without cells (a <tr> of the header markup alone) are no rows.
  rows.erase(std::remove_if(rows.begin(), rows.end(), [](const auto& row) { return row.empty(); }),
             rows.end());
  return rows;
}

}  // namespace corvella
