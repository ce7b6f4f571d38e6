#pragma once
// A full bag: walk to the world's trash can and start unloading within reach of it.
#include "gameplay/worker/HireGoToState.h"

namespace K537_Game {

class HireGoTrashCanState : public HireGoToState {
  TIDY_TYPE_NAME("K537_Game.HireGoTrashCanState")

 public:
  explicit HireGoTrashCanState(HireFsmSystem* fsm) : HireGoToState(HireWorkState::GoTrashCan, fsm) {}

 protected:
  engine::Node* Target() override;
  float ArriveDistance() const override { return 0.0f; }
  void OnArrive() override { fsm->TransferState(HireWorkState::TaskOutRubbish); }
  // Also there when the walk has ended beside the can's body: the mesh keeps walkers an agent's
  // radius off it, and the upgraded can is wider than a worker's reach from its centre.
  bool ArrivedAtPathEnd(const glm::vec3& standing) override;
};

}  // namespace K537_Game
