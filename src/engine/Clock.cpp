/*
 * Reads the system time and converts it with localtime_r, either to an adjusted count of seconds
 * or to calendar fields.
 */
#include "engine/Clock.h"

#include <ctime>

namespace corvella {

const Clock& Clock::System() {
  static SystemClock clock;
  return clock;
}

std::uint32_t SystemClock::LocalSecondsSince1970() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  auto seconds = static_cast<std::uint32_t>(now);
  // Only a positive tm_isdst adds the hour (1000 becomes 4600); a negative one means unknown and
  // adds nothing.
  return local.tm_isdst > 0 ? seconds + 3600u : seconds;
}

LocalDateTime SystemClock::Now() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace corvella
