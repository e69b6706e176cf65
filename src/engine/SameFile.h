#pragma once
// Whether two paths name the same file, whatever their spelling: "..", ".", symbolic
// links and letter case (as CaseInsensitive folds it) are seen through, and two existing
// names of one file (hard links) are the same file.  A window, a link and a transfer that
// reach one file by different routes must find one database, never load a second copy.

#include <string>

namespace corvella {

class SameFile {
 public:
  // The path with links, "." and ".." resolved as far as the file system allows; a path
  // that does not exist (yet) is normalised lexically below its existing part.
  static std::string Normal(const std::string& path);
  static bool Equal(const std::string& a, const std::string& b);
};

}  // namespace corvella
