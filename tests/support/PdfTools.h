#pragma once
// Reads a PDF file back with poppler's tools (pdftotext, pdfinfo, pdffonts).  A tool that
// is not installed fails the test with its name and the script that installs it, instead of
// leaving an empty text for the test to blame on what it checks.
#include <string>

namespace corvella::test {

// What TOOL prints about the PDF file (TOOL ARGUMENTS PDF); empty after a failure.
std::string PdfToolOutput(const std::string& tool, const std::string& pdf,
                          const std::string& arguments = "");

// The text of a PDF file as pdftotext reads it keeping the layout, pages separated by
// form feeds.
std::string PdfText(const std::string& pdf);

}  // namespace corvella::test
