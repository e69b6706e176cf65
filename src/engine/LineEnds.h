#pragma once
// Line ends of multi-line texts.  Values are stored with one line feed between lines and
// shown with CR LF.  Any CR or LF ends a line; a CR or LF directly after another one is
// dropped, so CR LF, LF CR, CR CR and LF LF each count as one line end.

#include <string>
#include <string_view>

namespace corvella {

// The stored form, at most limit - 1 characters (limit < 0: no limit).
std::string StoredLineEnds(std::string_view text, int limit = -1);
// The shown form, at most limit - 1 characters; a CR LF pair is never split.
std::string DisplayLineEnds(std::string_view text, int limit = -1);

}  // namespace corvella
