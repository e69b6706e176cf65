// Arbitrary argument lists (the input split at newlines) through the command-line walk.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      arguments.emplace_back();
    } else {
      arguments.back().push_back(static_cast<char>(data[i]));
    }
  }
  corvella::ProcessCommandLine(arguments);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string value;
    const std::size_t last = corvella::ReadBracedValue(arguments, i, value);
    // The walk must always move forward and stay inside the list.
    if (last < i || last >= arguments.size()) std::abort();
  }
  return 0;
}
