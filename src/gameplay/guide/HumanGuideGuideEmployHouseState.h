#pragma once
// The tutorial's first step: the line leads to the pad of the employ house of the hero's level (the
// first open patch of ground that opens with the employ house).
#include "gameplay/guide/HumanGuideState.h"

namespace K537_Game {

class HumanGuideGuideEmployHouseState : public HumanGuideState {
  TIDY_TYPE_NAME("K537_Game.HumanGuideGuideEmployHouseState")

 public:
  explicit HumanGuideGuideEmployHouseState(HumanGuideFsmSystem* fsm)
      : HumanGuideState(GuideProgress::UnlockFirstLine, fsm) {}

 protected:
  bool FindTarget(LevelComponent& level, glm::vec3& target) const override;
};

}  // namespace K537_Game
