/*
 * Runs a poppler tool on a PDF through the shell, with its output sent to a file beside the PDF,
 * and returns the bytes of that file.
 */
#include "support/PdfTools.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/ExternalTools.h"
#include "support/TestDatabases.h"

namespace corvella::test {

std::string PdfToolOutput(const std::string& tool, const std::string& pdf,
                          const std::string& arguments) {
  if (!HaveTool(tool, "poppler-utils")) return {};
  // Named after the tool, so that two tools run on one PDF keep separate outputs: a.pdf.pdfinfo
  // and a.pdf.pdffonts.
  const std::string out = pdf + "." + tool;
  // pdftotext writes to a file it is given ("-": standard output); the others print.
  const std::string toStandardOutput = tool == "pdftotext" ? " -" : "";
  const std::string command =
      tool + " " + arguments + " " + ShellQuoted(pdf) + toStandardOutput + " > " + ShellQuoted(out);
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return ReadFileBytes(out);
}

std::string PdfText(const std::string& pdf) { return PdfToolOutput("pdftotext", pdf, "-layout"); }

}  // namespace corvella::test
