/*
 * Gives the states of a piece their shared pointers, the collider switch and the pop of the
 * carrier's bag.
 */
#include "gameplay/rubbish/RubbishBaseState.h"

#include "gameplay/rubbish/RubbishComponent.h"
#include "gameplay/rubbish/RubbishFsmSystem.h"
#include "platform/physics.h"
#include "platform/tween.h"

namespace K537_Game {

// Both pointers are const and read once, so the machine's node must already carry its
// RubbishComponent.
RubbishBaseState::RubbishBaseState(RubbishState id, RubbishFsmSystem* fsm)
    : BaseStateMachine(id, fsm), moveNode(fsm->Go), rubbishComponent(fsm->Rubbish()) {}

void RubbishBaseState::SetColliderEnabled(bool enabled) const {
  if (engine::BoxCollider* collider = rubbishComponent ? rubbishComponent->Collider() : nullptr)
    collider->SetEnabled(enabled);
}

void RubbishBaseState::BagPop(engine::Node* bagNode) {
  if (!bagNode) return;
  engine::Sequence pop = engine::Tweens::NewSequence();
  // The second step ends at 1.0, whatever scale the bag had before.
  pop.Append(engine::Tweens::Scale(bagNode, 1.2f, 0.15f)).Append(engine::Tweens::Scale(bagNode, 1.0f, 0.15f));
  pop.SetTarget(bagNode);
}

}  // namespace K537_Game
