#pragma once
// The world's tool changed: walk to the item house, where this worker object is replaced by one
// carrying the new tool.
#include "gameplay/worker/HireGoToState.h"

namespace K537_Game {

class HireGoGetItemState : public HireGoToState {
  TIDY_TYPE_NAME("K537_Game.HireGoGetItemState")

 public:
  static constexpr float kArriveDistance = 0.1f;

  explicit HireGoGetItemState(HireFsmSystem* fsm) : HireGoToState(HireWorkState::GoGetItem, fsm) {}

 protected:
  engine::Node* Target() override { return fsm->Hire()->GetItemHouseBirth(); }
  float ArriveDistance() const override { return kArriveDistance; }
  // Replaces this object: nothing more may happen to it in this frame.
  void OnArrive() override { fsm->Hire()->RefreshItem(); }
};

}  // namespace K537_Game
