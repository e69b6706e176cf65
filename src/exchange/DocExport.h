#pragma once
// Writing an output table as a Word-readable document: an RTF file holding one table with
// the header row and the cells.  Texts are Windows-1252 characters; every byte above 127
// is written as an RTF hexadecimal escape of that code page, so the file is plain ASCII.
// Pictures are embedded as PNG, check boxes as ballot-box characters.

#include <string>

#include "exchange/OutputTable.h"

namespace corvella {

// The whole document (cell texts are written as they are: a Document-mode table).
std::string MakeRtfDocument(const OutputTable& table);

// Appends text with \ { } escaped, CR LF and LF as line breaks inside the cell, tabs as
// tabs, other control characters dropped and bytes above 127 as \'hh.
void AppendRtfText(std::string& out, std::string_view text);

// Writes the document to path, replacing any file there.  1 on success, 0 when the file
// cannot be written (nothing is left in its place).  Shows the progress window.
int ExportToDoc(const OutputTable& table, const std::string& path);

}  // namespace corvella
