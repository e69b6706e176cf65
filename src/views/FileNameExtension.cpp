/*
 * Edits file names as plain strings without looking at the disk; each function returns a new
 * string.
 */
#include "views/FileNameExtension.h"

#include <cstring>

namespace corvella {

std::string WithExtension(const std::string& path, const std::string& extension) {
  const std::size_t folderEnd = path.find_last_of("/\\");
  const std::size_t nameStart = folderEnd == std::string::npos ? 0 : folderEnd + 1;
  const std::size_t dot = path.find_last_of('.');
  // A dot in a folder's name does not count: in "/my.files/birds" the last dot lies before
  // nameStart, so the extension is appended.
  if (dot == std::string::npos || dot < nameStart) return path + "." + extension;
  return path.substr(0, dot + 1) + extension;
}

std::string WithDefaultExtension(const std::string& path, const std::string& extension) {
  const std::size_t folderEnd = path.find_last_of('/');
  const std::string name = folderEnd == std::string::npos ? path : path.substr(folderEnd + 1);
  if (name.empty() || extension.empty() || name.find('.') != std::string::npos) return path;
  return path + "." + extension;
}

std::string PortableFileName(const std::string& name) {
  std::string portable = name;
  for (char& c : portable) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass, so UTF-8 letters stay whole.
    if (byte < 0x20 || byte == 0x7F || std::strchr("\\/:*?\"<>|", c)) c = '_';
  }
  // Runs after the replacement; "..." ends up empty and becomes "_".
  while (!portable.empty() && (portable.back() == ' ' || portable.back() == '.')) {
    portable.pop_back();
  }
  return portable.empty() ? "_" : portable;
}

}  // namespace corvella
