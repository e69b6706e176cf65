#pragma once
// Finding the bytes that matter in CSV text (a NUL, a double quote, a CR, an LF, the
// separator) sixteen bytes at a time; reading and writing CSV both look for them.

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvella {

// The first index in [from, end) of data whose byte is a NUL, a double quote, a CR, an LF
// or separator, while bytes up to readable (at least end) may be read; end when there is
// none.  Where it cannot look at sixteen bytes at once (near readable, or without SSE2) it
// returns the index it got to, before end: the caller goes on from there byte by byte.
inline std::size_t SkipPlainCsvBytes(const char* data, std::size_t from, std::size_t end,
                                     std::size_t readable, char separator) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i stop = _mm_set1_epi8(separator);
  while (from < end && readable - from >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
    const __m128i hits =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, zero), _mm_cmpeq_epi8(v, quote)),
                     _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)),
                                  _mm_cmpeq_epi8(v, stop)));
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
    if (end - from < 16) mask &= (1u << (end - from)) - 1;  // bytes past end are not looked for
    if (mask != 0) return from + static_cast<std::size_t>(__builtin_ctz(mask));
    if (end - from <= 16) return end;
    from += 16;
  }
#else
  (void)data;
  (void)end;
  (void)readable;
  (void)separator;
#endif
  return from;
}

}  // namespace corvella
