#pragma once
// What the town earned while the player was away: the production rate over the time away, capped at
// MAXOFFLINETIME seconds, times the form's base ratio. The choices of the form multiply it again.
#include <cstdint>

namespace Offline {

// rate x min(seconds, 300) x baseRatio. The cap is taken in single precision, as the amounts shown
// to players always were. Never negative: a clock that went back earns nothing; a rate that is not
// a finite positive number earns nothing either.
double OfflineMoney(double produceSpeedSec, std::int64_t seconds, double baseRatio);

}  // namespace Offline
