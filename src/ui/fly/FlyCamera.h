#pragma once
// A marker in the scene for the offer out: the gold symbol for coins, the gift for every other kind.
// Both stay hidden until the first offer. The marker rides with the HUD's flyer, behind its bubble, and
// goes when the flyer goes (tapped, flown out, the offer over): a model left standing in front of
// the camera would hang over the town, covering prices and doors, and answer no tap.
#include "core/component/BaseMonBehaviour.h"
#include "model/fly/FlyRewardType.h"
#include "platform/scene.h"

class FlyReward;

class FlyCamera : public BaseMonBehaviour {
  TIDY_COMPONENT("FlyCamera")
  TIDY_TYPE_NAME("FlyCamera")

 public:
  FlyGold::FlyRewardType currentType = FlyGold::FlyRewardType::None;
  engine::Node* nd_Gift = nullptr;
  engine::Node* nd_Gold = nullptr;

  // How far in front of the camera the marker rides.
  static constexpr float kDepth = 9.0f;

  void Awake() override;
  void LateUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void OnFlyReward();
  void HideMarkers();
  engine::Weak<FlyReward> flyer;
};
