/*
 * Accumulates digits in unsigned arithmetic after skipping blanks and one sign, so "-1" and
 * "4294967295" both give 0xFFFFFFFF.
 */
#include "exchange/LeadingNumber.h"

namespace corvella {

std::uint32_t ReadLeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  std::uint32_t value = 0;  // unsigned: overflow wraps instead of being undefined
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
  }
  // Unsigned subtraction turns 5 into 4294967291, the bits of -5.
  return negative ? 0u - value : value;
}

}  // namespace corvella
