#pragma once
// Flying to a point just above the carrier's top node, shrinking to the bag scale on the way; from
// there into a stack slot or, without one, into the bag.
#include "gameplay/rubbish/RubbishBaseState.h"
#include "gameplay/rubbish/RubbishCarrier.h"
#include "platform/scene.h"

namespace K537_Game {

class RubbishMoveCollectTopState : public RubbishBaseState {
  TIDY_TYPE_NAME("K537_Game.RubbishMoveCollectTopState")

 public:
  static constexpr float kAboveTop = 0.3f;    // how far above the top node the flight ends
  static constexpr float kShrinkTime = 0.5f;  // seconds to shrink to the bag scale
  static constexpr float kArrived = 0.01f;

  explicit RubbishMoveCollectTopState(RubbishFsmSystem* fsm) : RubbishBaseState(RubbishState::MoveCollectTop, fsm) {}

  // Remembers the carrier and the stage after this one, and starts shrinking the piece.
  void SetUp(IBagUIInter* inter, RubbishState nextState);

  void OnEnterState() override;
  void OnUpdateState() override;

 private:
  RubbishCarrier inter;
  engine::Weak<engine::Node> endPos;
  RubbishState nextState = RubbishState::InBag;
};

}  // namespace K537_Game
