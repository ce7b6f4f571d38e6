#pragma once
// Seconds onto local clock ticks, for the timed effects (buffs, rentals). Saturates at the end of the
// tick range so that a huge or damaged duration cannot wrap an end time into the past.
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

}  // namespace K537_Game::TimeTicks
