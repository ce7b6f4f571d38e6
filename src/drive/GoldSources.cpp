/*
 * Sorts the wallet's reasons into named groups, one fixed table for gold earned and one for gold
 * spent. Each table is built on its first use and handed out by reference. The report page pairs
 * group k with column k of a row's totals, so the order of entries matters beyond looks.
 */
#include "drive/GoldSources.h"

#include <algorithm>

namespace drive {

using K537_Game::GoldChangeType;

const std::vector<GoldSource>& GainSources() {
  static const std::vector<GoldSource> sources = {
      {"sales", "sales at the cans", "#d4a000", {GoldChangeType::SellGoldCan}},
      {"flying", "flying rewards", "#2a6fb0", {GoldChangeType::FlyGold}},
      {"spin", "spin wheel", "#c0504d", {GoldChangeType::TurnTable}},
      {"tasks", "tasks", "#3aa55a", {GoldChangeType::TaskReward}},
      {"offline", "offline earnings", "#8a4fbf", {GoldChangeType::Offline}},
      {"ad_doubling", "advertisements' extra", "#e08a2c",
       {GoldChangeType::OfflineByVideo, GoldChangeType::WatchVideo, GoldChangeType::RandomGiftAd}},
      {"shop", "shop (diamonds)", "#4bb3c4", {GoldChangeType::StoreBuy, GoldChangeType::OfflineByDiamond}},
      {"other", "other", "#999999", {}},
  };
  return sources;
}

const std::vector<GoldSource>& SpendSources() {
  static const std::vector<GoldSource> sources = {
      {"pads", "unlock pads", "#7a5c3e", {GoldChangeType::FactoryUnlock}},
      {"hires", "hires", "#3aa55a", {GoldChangeType::WorkUnLock}},
      {"levels", "worker levels", "#2a6fb0", {GoldChangeType::WorkLevel}},
      {"tools", "tool rentals", "#8a4fbf", {GoldChangeType::ToolRental}},
      {"can", "can upgrades", "#d4a000", {GoldChangeType::CanUpgrade}},
      {"research", "research", "#c0504d", {GoldChangeType::Research}},
      {"other", "other", "#999999", {}},
  };
  return sources;
}

// The last group is not searched but returned when nothing matches, so the catch-all must stay
// last. Among the gains TaskReward gives 3, and a reason no gain group names gives 7. The list
// must not be empty.
std::size_t SourceOf(const std::vector<GoldSource>& sources, GoldChangeType why) {
  for (std::size_t i = 0; i + 1 < sources.size(); ++i)
    if (std::find(sources[i].reasons.begin(), sources[i].reasons.end(), why) != sources[i].reasons.end()) return i;
  return sources.size() - 1;
}

}  // namespace drive
