#pragma once
// A command-line conversion run in process, the way main runs one: its files in a folder of
// its own and its messages to scripted prompts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Conversion.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabases.h"

namespace corvella::test {

class ConversionFixture : public ::testing::Test {
 protected:
  ConversionFixture() {
    setup_.context.prompts = &prompts_;
    setup_.context.formats = &formats_;
  }
  bool Run(const std::vector<std::string>& arguments) {
    return RunConversion(ProcessCommandLine(arguments), setup_);
  }
  std::string In(const std::string& name) const { return "INFILE:{" + folder_.File(name) + "}"; }
  std::string Out(const std::string& name) const { return "OUTFILE:{" + folder_.File(name) + "}"; }

  ScriptedPrompts prompts_;
  FormatSettings formats_;
  ConversionSetup setup_;
  TempFolder folder_;
};

}  // namespace corvella::test
