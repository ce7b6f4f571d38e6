#pragma once
// No line: nothing to lead the hero to.
#include "core/fsm/BaseStateMachine.h"
#include "gameplay/guide/HumanGuideFsmSystem.h"

namespace K537_Game {

class HumanGuideNoneState : public BaseStateMachine<GuideProgress, HumanGuideFsmSystem*> {
  TIDY_TYPE_NAME("K537_Game.HumanGuideNoneState")

 public:
  explicit HumanGuideNoneState(HumanGuideFsmSystem* fsm) : BaseStateMachine(GuideProgress::None, fsm) {}
  void OnUpdateState() override {}
};

}  // namespace K537_Game
