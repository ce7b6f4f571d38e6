#pragma once
// Collecting: nothing to do each frame; pieces are taken in the contact handler while this is the
// current state.
#include "core/fsm/BaseStateMachine.h"
#include "gameplay/hero/HumTaskFsmSystem.h"

namespace K537_Game {

class HumanCollectingState : public BaseStateMachine<HumanCollectState, HumTaskFsmSystem*> {
  TIDY_TYPE_NAME("K537_Game.HumanCollectingState")

 public:
  explicit HumanCollectingState(HumTaskFsmSystem* fsm) : BaseStateMachine(HumanCollectState::Collecting, fsm) {}
  void OnUpdateState() override {}
};

}  // namespace K537_Game
