#pragma once
// The tutorial's second step: the line leads to the area in front of the employ house of the hero's
// level, where its panel opens and the first worker is hired.
#include "gameplay/guide/HumanGuideState.h"

namespace K537_Game {

class HumanGuideGuideHireState : public HumanGuideState {
  TIDY_TYPE_NAME("K537_Game.HumanGuideGuideHireState")

 public:
  explicit HumanGuideGuideHireState(HumanGuideFsmSystem* fsm) : HumanGuideState(GuideProgress::TouchLevel, fsm) {}

 protected:
  bool FindTarget(LevelComponent& level, glm::vec3& target) const override;
};

}  // namespace K537_Game
