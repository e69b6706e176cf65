#pragma once
// The text printed by "corvella --help".

#include <ostream>

namespace corvella {

void PrintUsage(std::ostream& out);

}  // namespace corvella
