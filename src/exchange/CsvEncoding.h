#pragma once
// The character encodings a CSV file may be written in, and how an import tells them
// apart.  The database stores Windows-1252 bytes; a CSV file is written in the encoding
// chosen ("CSV ENCODING", Windows-1252 by default, as the files the program always wrote)
// and read as UTF-8 when it says so: a UTF-8 byte-order mark, or valid UTF-8 holding
// bytes above 127 (a Windows-1252 file with accents is never valid UTF-8 in practice).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvella {

enum class CsvEncoding { Windows1252, Utf8, Utf8WithBom };

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// "Windows-1252", "UTF-8" or "UTF-8 with BOM": the names of CV.INI, the export dialog and
// ENCODING:{...}.
std::string_view CsvEncodingName(CsvEncoding encoding);
// The encoding of a name (letter case and surrounding blanks ignored); nothing when unknown.
std::optional<CsvEncoding> CsvEncodingFromName(std::string_view name);

// True when an import reads bytes as UTF-8 (see above).
bool CsvTextIsUtf8(std::string_view bytes);

// The file's text as the database's Windows-1252 bytes.  A UTF-8 text loses its byte-order
// mark, and each character Windows-1252 cannot hold becomes "?" and is counted in replaced.
struct CsvStoredText {
  std::string bytes;
  std::size_t replaced = 0;
};
CsvStoredText CsvUtf8ToStoredText(std::string_view utf8);

// What an import stores of a file's bytes, decided and converted in one pass: the
// converted text when the file is read as UTF-8 (chosen, or unchosen and CsvTextIsUtf8),
// nothing when its bytes are stored as they are (chosen Windows-1252, or nothing above 127,
// or no valid UTF-8).
std::optional<CsvStoredText> CsvStoredTextOf(std::string_view bytes,
                                             std::optional<CsvEncoding> chosen);

}  // namespace corvella
