#pragma once
// Rounding of amounts shown to the player: to `digits` decimals, ties to the even neighbour, done as
// scale, round, unscale (so 0.125 at two decimals is 0.12, and 1.005 is 1, like the stored data
// expects). Amounts from 1E+16 up have no decimals left to round and come back unchanged.
#include <cmath>

class Rounding {
 public:
  static double HalfEven(double value, int digits) {
    if (digits < 0 || digits > 15 || !(std::fabs(value) < 1e16)) return value;
    double power10 = 1;
    for (int i = 0; i < digits; ++i) power10 *= 10;
    return std::nearbyint(value * power10) / power10;
  }
};
