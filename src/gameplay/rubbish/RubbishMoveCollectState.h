#pragma once
// No free stack slot: flying into the carrier's top node, where the piece vanishes into the bag
// (the carrier's model still counts it).
#include "gameplay/rubbish/RubbishBaseState.h"
#include "gameplay/rubbish/RubbishCarrier.h"
#include "platform/scene.h"

namespace K537_Game {

class RubbishMoveCollectState : public RubbishBaseState {
  TIDY_TYPE_NAME("K537_Game.RubbishMoveCollectState")

 public:
  static constexpr float kArrived = 0.01f;

  explicit RubbishMoveCollectState(RubbishFsmSystem* fsm) : RubbishBaseState(RubbishState::MoveCollect, fsm) {}

  void SetUp(IBagUIInter* inter);

  void OnEnterState() override;
  void OnUpdateState() override;
  void OnExitState() override;

 private:
  RubbishCarrier inter;
  engine::Weak<engine::Node> endPos;
  engine::Weak<engine::Node> bagNode;
};

}  // namespace K537_Game
