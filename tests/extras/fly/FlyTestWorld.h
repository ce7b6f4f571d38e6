#pragma once
// A world for the flying-reward tests: the countdown runs unless held, buffs last 300 s, the
// production rate is what the test sets, and item slots can be made to run out.
#include "extras/fly/ICompoundFlyInterface.h"
#include "model/world/IProduceTimeInterface.h"

struct FlyTestWorld : FlyGold::ICompoundFlyInterface, K537_Game::IProduceTimeInterface {
  bool hold = false;
  bool itemMax = false;
  int itemsAdded = 0;
  double rate = 12;

  bool IsFlyStart() override { return hold; }
  float GetFlyBuffTime(FlyGold::FlyRewardType type) override {
    return type == FlyGold::FlyRewardType::AddItem || type == FlyGold::FlyRewardType::None ? 0 : 300;
  }
  float GetFlyRatio(FlyGold::FlyRewardType) override { return 0; }
  bool IsIteMax() override { return itemMax; }
  bool AddMaxItem() override { return ++itemsAdded, true; }
  double ProduceSpeedSec() override { return rate; }
};
