#include "extras/fly/FlyGoldMgr.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/events/EventManager.h"
#include "extras/fly/FlyRewardKind.h"
#include "extras/fly/ICompoundFlyInterface.h"
#include "model/buff/BuffManager.h"
#include "model/player/PlayerManager.h"
#include "platform/loop.h"
#include "platform/random.h"

namespace FlyGold {

void FlyGoldMgr::Init(IFlyInterface* fly, K537_Game::IProduceTimeInterface* produce,
                      std::vector<FlyRewardType> types) {
  flyInterface = fly;
  produceTimeInterface = produce;
  if (std::find(types.begin(), types.end(), FlyRewardType::AddItem) != types.end() &&
      !dynamic_cast<ICompoundFlyInterface*>(fly)) {
    ErrLog("AddItem needs a world that can add item slots; it is left out of the draw");
    std::erase(types, FlyRewardType::AddItem);
  }
  std::erase(types, FlyRewardType::None);
  typeList = std::move(types);
}

bool FlyGoldMgr::IsItemMax() const {
  auto* compound = dynamic_cast<ICompoundFlyInterface*>(flyInterface);
  return !compound || compound->IsIteMax();
}

const std::vector<FlyRewardType>& FlyGoldMgr::Candidates() const {
  Buff::BuffManager& buffs = Buff::BuffManager::Instance();
  candidates.clear();
  for (FlyRewardType type : typeList) {
    // A buff that already runs would only be extended; the draw offers something new instead. The
    // unregistered AutoCollect answers "not active" and stays, as the world lists it.
    const Buff::BuffType buff = BuffOf(type);
    if (buff != Buff::BuffType::None && buff != Buff::BuffType::AutoCollect && buffs.CheckBuffIsActive(buff)) continue;
    if (type == FlyRewardType::AddItem && IsItemMax()) continue;
    candidates.push_back(type);
  }
  return candidates;
}

void FlyGoldMgr::OnUpdate() {
  if (!flyInterface || flyInterface->IsFlyStart() || isFly) return;
  currentTime += engine::Time::deltaTime();
  if (currentTime < FLYITEMTIME) return;
  currentTime = 0;
  const std::vector<FlyRewardType>& drawn = Candidates();
  if (drawn.empty()) {
    // Only a list without Coin can run dry; the next countdown tries again.
    WarnLog("no flying reward kind can be offered now");
    return;
  }
  StartOffer(drawn[engine::Random::Range(0, static_cast<int>(drawn.size()))]);
}

void FlyGoldMgr::SetFlyInfo(FlyRewardType type) {
  if (isFly) return;
  if (type == FlyRewardType::AddItem && IsItemMax()) return;
  if (type == FlyRewardType::None) {
    WarnLog("SetFlyInfo(None) offers nothing");
    return;
  }
  StartOffer(type);
}

void FlyGoldMgr::StartOffer(FlyRewardType type) {
  currentTime = 0;
  isFly = true;
  currentType = type;
  ++offerSerial;
  reward = 0;
  if (type == FlyRewardType::Coin && produceTimeInterface && flyInterface) {
    reward = produceTimeInterface->ProduceSpeedSec() * flyInterface->GetFlyBuffTime(FlyRewardType::Coin);
    // A broken production figure must not reach the wallet.
    if (!std::isfinite(reward) || reward < 0) reward = 0;
  }
  offerLine.assign("offer ").append(engine::EnumName(type));
  Log(offerLine);
  EventManager::Instance().EmitEvent(EventEnum::FlyReward);
}

bool FlyGoldMgr::PayReward() {
  switch (currentType) {
    case FlyRewardType::None:
      return false;
    case FlyRewardType::Coin:
      PlayerInfo::PlayerManager::Instance().GoldInterface().AddGold(reward, K537_Game::GoldChangeType::FlyGold);
      return true;
    case FlyRewardType::AddItem: {
      auto* compound = dynamic_cast<ICompoundFlyInterface*>(flyInterface);
      return compound && compound->AddMaxItem();
    }
    default:
      return flyInterface &&
             Buff::BuffManager::Instance().AddBuffTime(BuffOf(currentType), flyInterface->GetFlyBuffTime(currentType));
  }
}

void FlyGoldMgr::EndOffer() {
  // Ending twice (the panel, then a flyer still on its way out) must not restart a running countdown.
  if (!isFly) return;
  isFly = false;
  currentTime = 0;
}

}  // namespace FlyGold
