#pragma once
// In the pool: nothing can touch it.
#include "gameplay/rubbish/RubbishBaseState.h"

namespace K537_Game {

class RubbishNoneState : public RubbishBaseState {
  TIDY_TYPE_NAME("K537_Game.RubbishNoneState")

 public:
  explicit RubbishNoneState(RubbishFsmSystem* fsm) : RubbishBaseState(RubbishState::None, fsm) {}

  void OnEnterState() override;
  void OnUpdateState() override {}
};

}  // namespace K537_Game
