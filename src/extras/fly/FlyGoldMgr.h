#pragma once
// The flying-reward scheduler. It counts game time while no offer is out and, every FLYITEMTIME
// seconds, draws a kind among those that would change something now (no second Speed while Speed
// runs, and so on), prices a Coin offer at five minutes of production and announces the offer with
// the FlyReward event. The offer stays out (isFly) until the HUD's flyer has left unclaimed or the
// offer's panel has closed; the next countdown then starts from 0. Nothing is saved: a restart
// begins a fresh countdown.
//
//   FlyGoldMgr::Instance().Init(&gate, &WorldManager::Instance(), {Boost, Coin, Speed, AddCapacity});
//   FlyGoldMgr::Instance().OnUpdate();   // each frame of play
#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "model/fly/IFlyInterface.h"
#include "model/world/IProduceTimeInterface.h"

namespace FlyGold {

class FlyGoldMgr : public Singleton<FlyGoldMgr> {
  TIDY_TYPE_NAME("FlyGold.FlyGoldMgr")

 public:
  static constexpr float FLYITEMTIME = 60;

  // An offer is out; the countdown waits.
  bool isFly = false;

  // A list holding AddItem needs a fly interface that is also an ICompoundFlyInterface; without
  // one, AddItem is taken off the list (logged).
  void Init(IFlyInterface* flyInterface, K537_Game::IProduceTimeInterface* produceTimeInterface,
            std::vector<FlyRewardType> typeList);
  void OnUpdate();
  // Starts an offer of this kind at once (unless one is out, or no item slot is left for AddItem).
  void SetFlyInfo(FlyRewardType type);

  // Grants the offer out: the Coin gold to the wallet, a buff's time, or one more item slot. False
  // when there is nothing to grant (no offer, a buff kind the game does not run).
  bool PayReward();
  // The offer is over (the flyer left, or its panel closed): the countdown starts again from 0.
  void EndOffer();

  FlyRewardType CurrentType() const { return currentType; }
  double FreeGold() const { return reward; }
  float CurrentTime() const { return currentTime; }
  // Counts the offers started; a late advertisement answer checks it still speaks of the same one.
  std::uint64_t OfferSerial() const { return offerSerial; }
  const std::vector<FlyRewardType>& TypeList() const { return typeList; }
  IFlyInterface* FlyInterface() const { return flyInterface; }
  K537_Game::IProduceTimeInterface* ProduceTimeInterface() const { return produceTimeInterface; }

  // The kinds the next draw chooses from, in list order (a list kept for the next draw).
  const std::vector<FlyRewardType>& Candidates() const;

 private:
  friend class Singleton<FlyGoldMgr>;
  FlyGoldMgr() { offerLine.reserve(kOfferLineRoom); }
  static constexpr std::size_t kOfferLineRoom = 48;  // "offer " and the longest kind name

  void StartOffer(FlyRewardType type);
  bool IsItemMax() const;

  float currentTime = 0;
  FlyRewardType currentType = FlyRewardType::None;
  double reward = 0;
  std::vector<FlyRewardType> typeList;
  // Kept between draws, as is the offer's log line: an offer comes every few minutes of play.
  mutable std::vector<FlyRewardType> candidates;
  std::string offerLine;
  IFlyInterface* flyInterface = nullptr;
  K537_Game::IProduceTimeInterface* produceTimeInterface = nullptr;
  std::uint64_t offerSerial = 0;
};

}  // namespace FlyGold
