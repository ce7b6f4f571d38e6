#pragma once
// Lying on the ground, waiting for a carrier to walk into it.
#include "gameplay/rubbish/RubbishBaseState.h"

namespace K537_Game {

class RubbishBeCollectState : public RubbishBaseState {
  TIDY_TYPE_NAME("K537_Game.RubbishBeCollectState")

 public:
  explicit RubbishBeCollectState(RubbishFsmSystem* fsm) : RubbishBaseState(RubbishState::BeCollect, fsm) {}

  void OnEnterState() override;
  void OnUpdateState() override {}
};

}  // namespace K537_Game
