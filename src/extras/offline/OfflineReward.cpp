/*
 * Prices an absence without touching any saved state.
 */
#include "extras/offline/OfflineReward.h"

#include <algorithm>
#include <cmath>

#include "extras/offline/OffLineManager.h"

namespace Offline {

double OfflineMoney(double produceSpeedSec, std::int64_t seconds, double baseRatio) {
  if (seconds <= 0 || !std::isfinite(produceSpeedSec) || produceSpeedSec <= 0) return 0;
  const float capped = std::min(static_cast<float>(seconds), static_cast<float>(OffLineManager::MAXOFFLINETIME));
  // At 10 gold a second, 400 seconds and ratio 0.5 this is 10 x 300 x 0.5 = 1500. Finite factors
  // can still overflow, hence the second finite check.
  const double money = produceSpeedSec * static_cast<double>(capped) * baseRatio;
  return std::isfinite(money) && money > 0 ? money : 0;
}

}  // namespace Offline
