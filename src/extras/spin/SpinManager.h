#pragma once
// The spin wheel's day: ten advertisement spins per local calendar day, counted down as they are
// used and refilled at the first start of a new day (only at start: a session running past midnight
// keeps its count). It also draws where an advertisement spin lands and pays a segment's prize.
//
//   SpinManager::Instance().Init(&WorldManager::Instance(), &GuideManager::Instance());
//   if (SpinManager::Instance().AdPlayCountData() > 0) ...
#include <cstdint>
#include <memory>
#include <optional>

#include "core/Singleton.h"
#include "core/save/SaveIntData.h"
#include "core/save/SaveLongData.h"
#include "goals/guide/BaseGuideManager.h"
#include "model/player/PrizeType.h"
#include "model/world/IProduceTimeInterface.h"

namespace K537_Game {

class SpinInfo;

class SpinManager : public Singleton<SpinManager> {
  TIDY_TYPE_NAME("K537_Game.SpinManager")

 public:
  static constexpr int maxCount = 10;
  // The segment the tutorial's free spin always lands on.
  static constexpr int FREEROLLID = 2;

  IProduceTimeInterface* ProduceTimeInterface = nullptr;
  BaseGuideManager* GuideManager = nullptr;

  // Creates the day's counter and refills it when the last refill was on another local date.
  void Init(IProduceTimeInterface* produceTimeInterface, BaseGuideManager* guideManager);

  // Ad spins left today (0 before Init).
  int AdPlayCountData() const { return adPlayCountData ? adPlayCountData->Data() : 0; }
  std::int64_t SpinLastResetTickData() const { return spinLastResetTickData ? spinLastResetTickData->Data() : 0; }
  // One ad spin used. At 0 nothing changes (false): a count below zero would read as spins owed.
  bool UsePlayCount();

  // The tutorial offers its one free spin instead of the ad spins.
  bool IsGuideMode() const;
  // The segment an ad spin lands on: 1 to 5, evenly (the sixth is never drawn).
  static int DrawAdRollID();

  // What a segment pays: gold worth RewardValue seconds of production, or RewardValue diamonds.
  struct Prize {
    PrizeType kind = PrizeType::None;
    double amount = 0;
  };
  // The segment's prize, none for a missing row or a kind that pays nothing.
  std::optional<Prize> PrizeOf(int rollID) const;
  // Pays the segment's prize into the wallet (gold with the spin's reason) and answers it.
  std::optional<Prize> GetReward(int rollID);

 private:
  friend class Singleton<SpinManager>;
  SpinManager() = default;

  std::unique_ptr<SaveIntData> adPlayCountData;
  std::unique_ptr<SaveLongData> spinLastResetTickData;
};

}  // namespace K537_Game
