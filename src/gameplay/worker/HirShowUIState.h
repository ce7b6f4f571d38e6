#pragma once
// The preview model of the item panel: it turns slowly where it was placed and does nothing else.
// Only the pool's hand-out and InitData take a worker out of this state.
#include "core/fsm/BaseStateMachine.h"
#include "gameplay/worker/HireFsmSystem.h"

namespace K537_Game {

class HirShowUIState : public BaseStateMachine<HireWorkState, HireFsmSystem*> {
  TIDY_TYPE_NAME("K537_Game.HirShowUIState")

 public:
  explicit HirShowUIState(HireFsmSystem* fsm) : BaseStateMachine(HireWorkState::ShowUI, fsm) {}

  void OnEnterState() override {
    fsm->Hire()->ShowUIInfo();
    fsm->Hire()->SetAnimatorState(1);
  }
  void OnUpdateState() override {}
};

}  // namespace K537_Game
