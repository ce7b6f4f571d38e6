#include "platform/random.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace engine {
namespace {

struct State {
  std::uint64_t seed = 0;
  std::mt19937_64 engine;  // its output sequence is fixed by the standard, unlike the distributions
  bool seeded = false;
};

State& S() {
  static State state;
  if (!state.seeded) {
    std::random_device device;
    state.seed = (std::uint64_t(device()) << 32) ^ device();
    state.engine.seed(state.seed);
    state.seeded = true;
  }
  return state;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
  State& s = S();
  s.seed = seed;
  s.engine.seed(seed);
}

std::uint64_t Random::CurrentSeed() { return S().seed; }

std::uint64_t Random::Next() { return S().engine(); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - minInclusive);
  // Reject the top sliver of the output that would favour the low values of the range.
  const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                              std::numeric_limits<std::uint64_t>::max() % span;
  std::uint64_t x;
  do x = Next();
  while (x >= limit);
  return int(std::int64_t(minInclusive) + std::int64_t(x % span));
}

float Random::Value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 lets 1.0 itself come out.
  return float(Next() >> 40) / float((1u << 24) - 1);
}

float Random::Range(float min, float maxInclusive) {
  const float v = min + (maxInclusive - min) * Value();
  // Rounding may step just past an end; the contract promises the closed range.
  const float lo = std::fmin(min, maxInclusive), hi = std::fmax(min, maxInclusive);
  return std::clamp(v, lo, hi);
}

std::size_t Random::ShareBound(std::size_t draws, std::size_t choices) {
  if (choices == 0) return 0;
  if (choices == 1) return draws;
  // The binomial distribution itself, term by term in logarithms (the first terms of a long draw
  // are below what a double holds): a normal estimate falls short for small shares, whose tails
  // are heavier.
  constexpr double kChance = 1e-9;
  const double p = 1.0 / static_cast<double>(choices);
  const double n = static_cast<double>(draws);
  double logTerm = n * std::log1p(-p);  // P(0)
  double below = 0;                     // P(X <= k)
  for (std::size_t k = 0; k < draws; ++k) {
    below += std::exp(logTerm);
    if (1.0 - below < kChance) return k;
    const double kd = static_cast<double>(k);
    logTerm += std::log((n - kd) / (kd + 1.0)) + std::log(p / (1.0 - p));
  }
  return draws;
}

}  // namespace engine
