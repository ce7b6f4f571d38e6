#pragma once
// How the run report groups the wallet's reasons: where gold came from (sales, flying rewards, the
// wheel, ...) and where it went (pads, hires, levels, ...). The last group of each list takes every
// reason the others do not name, so nothing the wallet counted is left out of a total.
#include <string>
#include <vector>

#include "model/player/GoldChangeType.h"

namespace drive {

struct GoldSource {
  std::string key;     // the timeline's column is "earned_<key>" or "spent_<key>"
  std::string label;   // what the page calls it
  std::string colour;  // its colour on the page
  std::vector<K537_Game::GoldChangeType> reasons;  // empty: every reason no other group names
};

const std::vector<GoldSource>& GainSources();
const std::vector<GoldSource>& SpendSources();

// The group of `sources` a reason falls in.
std::size_t SourceOf(const std::vector<GoldSource>& sources, K537_Game::GoldChangeType why);

}  // namespace drive
