/*
 * Keeps the saved count of ad spins and turns a segment number into a prize. Init comes first:
 * before it UsePlayCount refuses. Counting, drawing and paying are separate steps, so DrawAdRollID
 * and GetReward leave the count alone and the caller must use up the spin itself.
 */
#include "extras/spin/SpinManager.h"

#include "core/config/ConfigManager.h"
#include "core/math/BigNumber.h"
#include "model/time/RewardClock.h"
#include "core/text/TextFormat.h"
#include "extras/spin/SpinConfig.h"
#include "model/player/PlayerManager.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace K537_Game {

void SpinManager::Init(IProduceTimeInterface* produceTimeInterface, BaseGuideManager* guideManager) {
  ProduceTimeInterface = produceTimeInterface;
  GuideManager = guideManager;
  // Created once; a later Init replaces the two interfaces but keeps these counters.
  if (!adPlayCountData) adPlayCountData = std::make_unique<SaveIntData>("adPlayCountData", maxCount);
  if (!spinLastResetTickData) spinLastResetTickData = std::make_unique<SaveLongData>("spinLastResetTickData", 0);
  adPlayCountData->HoldToRange(0, maxCount);
  if (RewardClock::Instance().IsDailyResetDue(*spinLastResetTickData)) {
    adPlayCountData->SetValue(maxCount);
    // Stored with the refill, since the next Init judges by this moment whether another refill is
    // due.
    spinLastResetTickData->SetValue(engine::Clock::NowTicks());
  }
}

bool SpinManager::UsePlayCount() {
  if (!adPlayCountData || adPlayCountData->Data() <= 0) {
    WarnLog("no ad spin left today; the count stays at " + std::to_string(AdPlayCountData()));
    return false;
  }
  adPlayCountData->SetValue(adPlayCountData->Data() - 1);
  return true;
}

bool SpinManager::IsGuideMode() const {
  return GuideManager && GuideManager->guideProgress() == GuideProgress::SpinBtn && !GuideManager->isComplete();
}

// The upper bound is exclusive: Range(1, 6) gives 1 to 5.
int SpinManager::DrawAdRollID() { return engine::Random::Range(1, SpinConfig::SEGMENTCOUNT); }

std::optional<SpinManager::Prize> SpinManager::PrizeOf(int rollID) const {
  const SpinConfig* table = ConfigManager::GetConfig<SpinConfig>();
  const SpinInfo* row = table ? table->GetConfigInfoByKey(rollID) : nullptr;
  if (!row) return std::nullopt;
  switch (row->RewardEnum) {
    case PrizeType::Earnings: {
      const double rate = ProduceTimeInterface ? ProduceTimeInterface->ProduceSpeedSec() : 0;
      // The rate is read at each call, so a prize looked up earlier can differ from the one paid.
      // At 2.5 gold a second, a RewardValue of 300 gives 750.
      return Prize{PrizeType::Gold, rate * row->RewardValue};
    }
    case PrizeType::Diamond:
      return Prize{PrizeType::Diamond, static_cast<double>(row->RewardValue)};
    default:
      return std::nullopt;
  }
}

std::optional<SpinManager::Prize> SpinManager::GetReward(int rollID) {
  const std::optional<Prize> prize = PrizeOf(rollID);
  if (!prize) return std::nullopt;
  PlayerInfo::PlayerManager& player = PlayerInfo::PlayerManager::Instance();
  // PrizeOf answers only Gold or Diamond, so the else branch means diamonds; a new kind there
  // needs its own branch here.
  if (prize->kind == PrizeType::Gold) {
    Log("奖励为:" + MathSelf::BigNumber(prize->amount).ToValue(false) + "钱");
    player.GoldInterface().AddGold(prize->amount, GoldChangeType::TurnTable);
  } else {
    Log(TextFormat::Format("奖励为:{0}钻石", static_cast<int>(prize->amount)));
    player.GoldInterface().AddDiamond(static_cast<int>(prize->amount));
  }
  return prize;
}

}  // namespace K537_Game
