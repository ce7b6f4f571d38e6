#pragma once
// The world as the flying-reward scheduler sees it, with the start condition this game uses.
//
// The world model on its own always holds the countdown (IsFlyStart answers true), which would keep
// every offer from ever starting. The game wants the offers, but not while the tutorial still leads
// a new player to the first targets: this gate holds the countdown only while `hold` answers true
// and passes every other question (buff length, strength, item slots) to the world.
//
//   FlyCountdownGate gate(&WorldManager::Instance(), [] { return !GuideGate::IsGuideOver(); });
//   FlyGoldMgr::Instance().Init(&gate, &WorldManager::Instance(), {...});
#include <functional>

#include "extras/fly/ICompoundFlyInterface.h"

namespace FlyGold {

class FlyCountdownGate : public ICompoundFlyInterface {
 public:
  FlyCountdownGate(IFlyInterface* world, std::function<bool()> hold);

  bool IsFlyStart() override;
  float GetFlyBuffTime(FlyRewardType type) override;
  float GetFlyRatio(FlyRewardType type) override;
  // A world without item slots has none to add: always at its maximum.
  bool IsIteMax() override;
  bool AddMaxItem() override;

 private:
  IFlyInterface* world;
  std::function<bool()> hold;
};

}  // namespace FlyGold
