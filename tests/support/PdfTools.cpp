#include "support/PdfTools.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/TestDatabases.h"

namespace corvella::test {

namespace {
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}
}  // namespace

std::string PdfToolOutput(const std::string& tool, const std::string& pdf,
                          const std::string& arguments) {
  if (std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) != 0) {
    ADD_FAILURE() << tool << " is missing (poppler-utils): "
                  << "CORVELLA_TEST_DEPS=1 scripts/install-deps installs it";
    return {};
  }
  const std::string out = pdf + "." + tool;
  // pdftotext writes to a file it is given ("-": standard output); the others print.
  const std::string toStandardOutput = tool == "pdftotext" ? " -" : "";
  const std::string command =
      tool + " " + arguments + " " + Quoted(pdf) + toStandardOutput + " > " + Quoted(out);
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return ReadFileBytes(out);
}

std::string PdfText(const std::string& pdf) { return PdfToolOutput("pdftotext", pdf, "-layout"); }

}  // namespace corvella::test
