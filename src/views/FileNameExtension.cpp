#include "views/FileNameExtension.h"

namespace corvella {

std::string WithExtension(const std::string& path, const std::string& extension) {
  const std::size_t folderEnd = path.find_last_of("/\\");
  const std::size_t nameStart = folderEnd == std::string::npos ? 0 : folderEnd + 1;
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || dot < nameStart) return path + "." + extension;
  return path.substr(0, dot + 1) + extension;
}

}  // namespace corvella
