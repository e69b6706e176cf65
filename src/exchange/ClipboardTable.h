#pragma once
// Rows of cells as spreadsheets put them on the clipboard and take them from it: as
// tab-separated text and as an HTML table, both UTF-8.  Writing: a cell holding a tab, a
// line break or a double quote goes between double quotes with its quotes doubled (as
// LibreOffice Calc and Excel write and read them); the HTML table's first row is its header
// and a line break in a cell becomes <br>.  Reading: the rows of the first table of an HTML
// text (a spreadsheet's or a web page's), cell by cell, their markup taken away and their
// character references read.

#include <string>
#include <string_view>
#include <vector>

namespace corvella {

using ClipboardRows = std::vector<std::vector<std::string>>;

class ClipboardTable {
 public:
  static std::string ToTabSeparated(const ClipboardRows& rows);
  static std::string ToHtml(const ClipboardRows& rows);

  // The rows of the first <table> of html; none when it has no table.  Cells of nested
  // tables are taken as text of their outer cell.
  static ClipboardRows FromHtml(std::string_view html);
};

}  // namespace corvella
