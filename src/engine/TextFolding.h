#pragma once
// Letter case folding of stored (Windows-1252) texts, as sorting, filters and find use
// it: every upper-case letter of the code page (A-Z, the accented capitals, Š, Œ, Ž, Ÿ)
// becomes its lower-case form; every other byte is kept.

#include <cstdint>
#include <string>
#include <string_view>

namespace corvella {

std::uint8_t FoldCase(std::uint8_t byte);
std::string FoldCase(std::string_view text);
// Appends the folded text to out.
void AppendFolded(std::string_view text, std::string& out);
// True when needle occurs in haystack with letter case ignored (an empty needle always
// occurs).
bool ContainsFolded(std::string_view haystack, std::string_view foldedNeedle);

}  // namespace corvella
