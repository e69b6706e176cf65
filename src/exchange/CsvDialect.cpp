/*
 * Turns single values into the bytes a CSV line holds for them, bare or between double quotes. The
 * constructor marks in a table the bytes that matter for one separator, and NeedsQuotes and
 * StoredText read those marks to decide on quoting. That decision is then handed to AppendKnown,
 * Put or PutFast, which trust it and do not look again. The free functions at the end build a
 * writer for a single call, so a loop over many values should keep one writer instead.
 */
#include "exchange/CsvDialect.h"

#include <cstring>

#include "exchange/CsvPlainBytes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvella {
namespace {

constexpr unsigned char kNeedsQuotes = 1;
constexpr unsigned char kEndsText = 2;

// The first double quote or LF in [from, end), or end.
const char* FindQuoteOrLineFeed(const char* from, const char* end) {
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i lf = _mm_set1_epi8('\n');
  // Only whole blocks of sixteen are loaded, so nothing at or past end is read; the byte loop
  // below takes the rest.
  for (; end - from >= 16; from += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const auto mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, lf))));
    // Bit i of the mask stands for from[i], so the lowest set bit is the earliest match.
    if (mask != 0) return from + __builtin_ctz(mask);
  }
#endif
  while (from != end && *from != '"' && *from != '\n') ++from;
  return from;
}

}  // namespace

char CsvSeparatorFrom(std::string_view storedSetting) {
  return storedSetting.empty() ? kDefaultCsvSeparator : storedSetting.front();
}

CsvValueWriter::CsvValueWriter(char separator) : separator_(separator) {
  for (char special : {'"', '\r', '\n', separator}) {
    kind_[static_cast<unsigned char>(special)] = kNeedsQuotes;
  }
  kind_[0] |= kEndsText;  // a NUL separator makes quotes too, but ends a stored text first
}

// Tests one bit, not the whole entry: a zero byte under a comma separator has entry 2 and asks for
// no quotes.
bool CsvValueWriter::NeedsQuotes(std::string_view value) const {
  for (char c : value) {
    if (kind_[static_cast<unsigned char>(c)] & kNeedsQuotes) return true;
  }
  return false;
}

std::string_view CsvValueWriter::StoredText(std::string_view bytes, std::size_t readable,
                                            bool& needsQuotes) const {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  // A zero byte and the bytes that need quotes are found together.
  std::size_t at = SkipPlainCsvBytes(bytes.data(), 0, bytes.size(), readable, separator_);
  while (at < bytes.size() && kind_[data[at]] == 0) ++at;
  // Bytes after the zero byte do not count: ab, NUL, double quote gives a bare ab.
  if (at == bytes.size() || data[at] == 0) {
    needsQuotes = false;
    return bytes.substr(0, at);
  }
  const void* zeroByte = std::memchr(data + at, 0, bytes.size() - at);
  const std::size_t length =
      zeroByte ? static_cast<std::size_t>(static_cast<const unsigned char*>(zeroByte) - data)
               : bytes.size();
  needsQuotes = true;
  return bytes.substr(0, length);
}

void CsvValueWriter::Append(std::string& out, std::string_view value, bool forceQuotes) const {
  AppendKnown(out, value, forceQuotes || NeedsQuotes(value));
}

void CsvValueWriter::AppendKnown(std::string& out, std::string_view value, bool quoted) const {
  if (!quoted) {
    out.append(value);  // no quote and no LF inside: written as it is
    return;
  }
  // An offset, because resize may move the buffer; for the same reason value must not point into
  // out. The room is the worst case, then cut to what was written: a"b gets 8 bytes and uses 6.
  const std::size_t at = out.size();
  out.resize(at + 2 * value.size() + 2);
  out.resize(static_cast<std::size_t>(Put(out.data() + at, value, true) - out.data()));
}

char* CsvValueWriter::Put(char* w, std::string_view value, bool quoted) {
  if (!quoted) {
    if (!value.empty()) std::memcpy(w, value.data(), value.size());
    return w + value.size();
  }
  *w++ = '"';
  // The bytes between double quotes and LFs are copied in runs.
  const char* from = value.data();
  const char* const end = from + value.size();
  // CR is not searched for, so a CR LF in the value comes out as CR CR LF.
  for (;;) {
    const char* special = FindQuoteOrLineFeed(from, end);
    std::memcpy(w, from, static_cast<std::size_t>(special - from));
    w += special - from;
    if (special == end) break;
    *w++ = *special == '"' ? '"' : '\r';  // a double quote doubled, each LF as CR LF
    *w++ = *special;
    from = special + 1;
  }
  *w++ = '"';
  return w;
}

char* CsvValueWriter::PutFast(char* w, std::string_view value, bool quoted, std::size_t readable) {
#if defined(__SSE2__)
  // Sixteen bytes are stored whatever the size. For a value of 3 the other 13 land past the
  // returned end, where the next write covers them.
  if (!quoted && value.size() <= 16 && readable >= 16) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(w),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(value.data())));
    return w + value.size();
  }
#else
  (void)readable;
#endif
  return Put(w, value, quoted);
}

bool CsvValueNeedsQuotes(std::string_view value, char separator) {
  return CsvValueWriter(separator).NeedsQuotes(value);
}

void AppendCSVValue(std::string& out, std::string_view value, bool forceQuotes, char separator) {
  CsvValueWriter(separator).Append(out, value, forceQuotes);
}

std::string QuoteCSVValue(std::string_view value, bool forceQuotes, char separator) {
  std::string out;
  out.reserve(value.size() + 2);
  AppendCSVValue(out, value, forceQuotes, separator);
  return out;
}

}  // namespace corvella
