#pragma once
// Time spans in 100 ns ticks (the unit of every stored time stamp) and the ways the screens show them.
//   HhMmSs(1 h 5 min 9 s)             -> "01:05:09"   (whole days are dropped, as the countdowns want)
//   MinutesSeconds(1 h 2 min 5 s)     -> "2m5s"       (the minutes and seconds fields only)
//   DaysHoursMinutesSeconds(...)      -> "1d02h03m04s"
//   LargestUnit(90061 s)              -> "1d"         ("{0}d", "{0}h", "{0}m"; nullopt below a minute)
// Fields are truncated towards zero; a negative span shows its magnitude.
#include <cstdint>
#include <optional>
#include <string>

class TimeSpanText {
 public:
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

  struct Parts {
    std::int64_t days = 0;
    int hours = 0;         // 0..23
    int minutes = 0;       // 0..59
    int seconds = 0;       // 0..59
    int milliseconds = 0;  // 0..999
  };
  static Parts Split(std::int64_t ticks);  // of the magnitude

  static std::string HhMmSs(std::int64_t ticks);
  static std::string MinutesSeconds(std::int64_t ticks);
  static std::string DaysHoursMinutesSeconds(std::int64_t ticks);
  static std::optional<std::string> LargestUnit(double seconds);
};
