#pragma once
// Letter case folding of stored (Windows-1252) texts, as sorting, filters and find use
// it: every upper-case letter of the code page (A-Z, the accented capitals, Š, Œ, Ž, Ÿ)
// becomes its lower-case form; every other byte is kept.
//
// Plain folding, for searches that ignore accents as well (the filter bar): every letter
// becomes its lower-case letter without accents ("Müller" and "MULLER" both become
// "muller"); the letters written as two (Æ, Œ, ß, Þ) become two ("ae", "oe", "ss", "th").

#include <cstdint>
#include <string>
#include <string_view>

namespace corvella {

std::uint8_t FoldCase(std::uint8_t byte);
std::string FoldCase(std::string_view text);
// Appends the folded text to out.
void AppendFolded(std::string_view text, std::string& out);
// Appends the plain-folded text to out.
void AppendPlainFolded(std::string_view text, std::string& out);
std::string PlainFold(std::string_view text);
// True when needle occurs in haystack with letter case ignored (an empty needle always
// occurs).
bool ContainsFolded(std::string_view haystack, std::string_view foldedNeedle);

}  // namespace corvella
