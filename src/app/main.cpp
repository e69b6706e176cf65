// corvella: reads the command line before any Qt object exists, so that conversions,
// --help and --version run without a display.
#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::cout << "corvella " << CORVELLA_VERSION << "\n";
    return 0;
  }
  std::cerr << "corvella: nothing to do yet\n";
  return 1;
}
