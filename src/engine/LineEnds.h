#pragma once
// Line ends of multi-line texts.  Values are stored with one line feed between lines and
// shown with CR LF.  CR LF and LF CR are one line end; every other CR or LF is one line
// end of its own, so blank lines (LF LF, CR LF CR LF) keep their line ends.

#include <string>
#include <string_view>

namespace corvella {

// The stored form, at most limit - 1 characters (limit < 0: no limit).
std::string StoredLineEnds(std::string_view text, int limit = -1);
// The shown form, at most limit - 1 characters; a CR LF pair is never split.
std::string DisplayLineEnds(std::string_view text, int limit = -1);

}  // namespace corvella
