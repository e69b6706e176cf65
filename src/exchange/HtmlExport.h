#pragma once
// Writing an output table as one self-contained HTML page: a single table with the header
// row and the cells, check boxes as (read-only) check boxes and pictures as 160 x 100 PNG
// images inside the page.  The page declares windows-1252, the code page of the texts.

#include <string>

#include "exchange/HtmlSettings.h"
#include "exchange/OutputTable.h"

namespace corvella {

// The whole page.  Cell texts of an Html-mode table are written as the table escaped them;
// the texts of any other table, the names and the title are escaped here.
std::string MakeHtmlPage(const OutputTable& table, const HtmlSettings& settings);

// Writes the page to path, replacing any file there.  1 on success, 0 when the file
// cannot be written (nothing is left in its place).  Shows the progress window.
int ExportToHTML(const OutputTable& table, const std::string& path, const HtmlSettings& settings);

}  // namespace corvella
