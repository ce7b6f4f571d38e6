#pragma once
// Seconds onto local clock ticks, for the timed effects (buffs, rentals). Saturates at the end of the
// tick range so that a huge or damaged duration cannot wrap an end time into the past.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/clock.h"

namespace K537_Game::TimeTicks {

inline std::int64_t AddSeconds(std::int64_t ticks, double seconds) {
  double added = std::round(seconds * static_cast<double>(engine::Clock::kTicksPerSecond));
  if (!std::isfinite(added)) return added > 0 ? engine::Clock::kMaxTicks : ticks;
  double sum = static_cast<double>(ticks) + added;
  if (sum >= static_cast<double>(engine::Clock::kMaxTicks)) return engine::Clock::kMaxTicks;
  if (sum <= 0) return 0;
  return ticks + static_cast<std::int64_t>(added);
}

// A timed effect never holds more time than this from now: the longest stretch the store, the
// rentals and the advertisements sell (a week of no advertisements) with room to stack a few.
inline constexpr std::int64_t kMaxLeftSeconds = 30LL * 24 * 3600;

// An end moment extended by `seconds` from itself or from now, whichever is later, and held to
// kMaxLeftSeconds from now: time bought beyond that is never kept, so a reload never cuts it.
inline std::int64_t ExtendEnd(std::int64_t end, double seconds) {
  const std::int64_t now = engine::Clock::NowTicks();
  const std::int64_t extended = AddSeconds(std::max(end, now), seconds);
  return std::min(extended, AddSeconds(now, static_cast<double>(kMaxLeftSeconds)));
}

}  // namespace K537_Game::TimeTicks
