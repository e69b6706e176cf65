#pragma once
// The local clock, behind an interface so that tests can fix "now".

#include <cstdint>

namespace corvella {

struct LocalDateTime {
  int year = 1904;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hours = 0;   // 0..23
  int minutes = 0;
  int seconds = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since 1970-01-01 00:00 of the local clock: system seconds since the epoch
  // plus 3600 while daylight-saving time is in effect (the header date unit).
  virtual std::uint32_t LocalSecondsSince1970() const = 0;
  virtual LocalDateTime Now() const = 0;

  static const Clock& System();
};

class SystemClock final : public Clock {
 public:
  std::uint32_t LocalSecondsSince1970() const override;
  LocalDateTime Now() const override;
};

// A clock that always reads the same moment.
class FixedClock final : public Clock {
 public:
  FixedClock(std::uint32_t secondsSince1970, LocalDateTime now)
      : seconds_(secondsSince1970), now_(now) {}
  std::uint32_t LocalSecondsSince1970() const override { return seconds_; }
  LocalDateTime Now() const override { return now_; }

 private:
  std::uint32_t seconds_;
  LocalDateTime now_;
};

}  // namespace corvella
