#pragma once
// What every state of a piece of rubbish shares: its piece, the piece's root, and switching the
// collider carriers touch.
#include "core/fsm/BaseStateMachine.h"
#include "gameplay/rubbish/RubbishState.h"

namespace engine {
class Node;
}

namespace K537_Game {

class RubbishComponent;
class RubbishFsmSystem;

class RubbishBaseState : public BaseStateMachine<RubbishState, RubbishFsmSystem*> {
  TIDY_TYPE_NAME("K537_Game.RubbishBaseState")

 public:
  RubbishBaseState(RubbishState id, RubbishFsmSystem* fsm);

 protected:
  void SetColliderEnabled(bool enabled) const;
  // The carrier's bag pops (1.2 and back over 0.3 s) as a piece joins or leaves it; nothing without one.
  static void BagPop(engine::Node* bagNode);

  engine::Node* const moveNode;
  RubbishComponent* const rubbishComponent;
};

}  // namespace K537_Game
