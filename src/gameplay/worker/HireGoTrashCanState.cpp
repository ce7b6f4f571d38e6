/*
 * Finds the walk's goal through the worker; without a can the walk has no target.
 */
#include "gameplay/worker/HireGoTrashCanState.h"

#include "gameplay/trashcan/TrashCanComponent.h"

namespace K537_Game {

engine::Node* HireGoTrashCanState::Target() {
  TrashCanComponent* can = fsm->Hire()->GetTrashCanComponent();
  return can ? can->node() : nullptr;
}

}  // namespace K537_Game
