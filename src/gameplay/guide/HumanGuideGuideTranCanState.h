#pragma once
// The bag is full: the line leads to the trash can of the hero's level, and the can lights up.
#include "gameplay/guide/HumanGuideState.h"

namespace K537_Game {

class HumanGuideGuideTranCanState : public HumanGuideState {
  TIDY_TYPE_NAME("K537_Game.HumanGuideGuideTranCanState")

 public:
  explicit HumanGuideGuideTranCanState(HumanGuideFsmSystem* fsm) : HumanGuideState(GuideProgress::Collect, fsm) {}
  void OnEnterState() override;
  void OnExitState() override;

 protected:
  bool FindTarget(LevelComponent& level, glm::vec3& target) const override;
};

}  // namespace K537_Game
