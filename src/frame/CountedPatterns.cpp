/*
 * Chooses one for a count of exactly 1 and many otherwise, 0 included, and cuts path to its file
 * name.
 */
#include "frame/CountedPatterns.h"

#include <filesystem>

namespace corvella {

TextPattern CountedPatterns::Fill(long long count, const std::string& path) const {
  return TextPattern::Fill(count == 1 ? one : many,
                           {TextPattern::Number(count),
                            TextPattern::Path(std::filesystem::path(path).filename().native())});
}

}  // namespace corvella
