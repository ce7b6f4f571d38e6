#pragma once
// Random facility: the one random engine of the game.
//
// Everything random in the game draws from this engine, so a seed (the command line's --seed) replays a
// run exactly. Without a seed the engine seeds itself from the system once, at first use; CurrentSeed()
// tells which seed that was, so a run worth repeating can be repeated.
//
// The mapping from engine output to ranges is our own, not the standard library's distributions, whose
// results differ between library implementations: a seed gives the same numbers on every platform.
// Frame thread only.
//
// Implemented in platform/random/Random.cpp.
#include <cstddef>
#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(std::uint64_t seed);
  static std::uint64_t CurrentSeed();

  // Uniform integer in [minInclusive, maxExclusive). An empty range (max <= min) returns min.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform real in [min, maxInclusive]; both ends can come out. Reversed bounds give a value between them.
  static float Range(float min, float maxInclusive);
  // Uniform real in [0, 1], both ends included.
  static float Value();
  // The raw 64-bit output, for code that needs its own mapping.
  static std::uint64_t Next();

  // How many of `draws` uniform picks among `choices` one choice gets, at most, but for a chance of
  // one in a billion. For room kept ahead of a random count (a pool per kind of piece), so play at a
  // steady count never has to grow it. 0 without choices.
  static std::size_t ShareBound(std::size_t draws, std::size_t choices);
};

}  // namespace engine
