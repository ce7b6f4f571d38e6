#pragma once
// A marker in the scene for the offer out: the gold symbol for coins, the gift for every other kind.
// Both stay hidden until the first offer.
#include "core/component/BaseMonBehaviour.h"
#include "model/fly/FlyRewardType.h"

class FlyCamera : public BaseMonBehaviour {
  TIDY_COMPONENT("FlyCamera")
  TIDY_TYPE_NAME("FlyCamera")

 public:
  FlyGold::FlyRewardType currentType = FlyGold::FlyRewardType::None;
  engine::Node* nd_Gift = nullptr;
  engine::Node* nd_Gold = nullptr;

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void OnFlyReward();
};
