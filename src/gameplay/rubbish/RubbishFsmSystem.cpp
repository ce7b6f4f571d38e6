/*
 * Builds the state machine of one piece and steers its collecting and its release.
 * CreateRubbishFsm wires the states together and starts in None; each Transfer method here first
 * hands the coming states their carrier or positions and only then switches.
 */
#include "gameplay/rubbish/RubbishFsmSystem.h"

#include "gameplay/character/IBagUIInter.h"
#include "gameplay/rubbish/RubbishBeCollectState.h"
#include "gameplay/rubbish/RubbishComponent.h"
#include "gameplay/rubbish/RubbishGoTrashCanState.h"
#include "gameplay/rubbish/RubbishInBagState.h"
#include "gameplay/rubbish/RubbishMoveCollectState.h"
#include "gameplay/rubbish/RubbishMoveCollectTopState.h"
#include "gameplay/rubbish/RubbishNoneState.h"

namespace K537_Game {

std::unique_ptr<RubbishFsmSystem> RubbishFsmSystem::CreateRubbishFsm(engine::Node* go) {
  auto fsm = std::make_unique<RubbishFsmSystem>(go);
  RubbishFsmSystem* self = fsm.get();
  // The states look up their piece while being built, so the node must already carry it.
  auto moveCollect = std::make_shared<RubbishMoveCollectState>(self);
  auto moveCollectTop = std::make_shared<RubbishMoveCollectTopState>(self);
  auto goTrashCan = std::make_shared<RubbishGoTrashCanState>(self);
  auto inBag = std::make_shared<RubbishInBagState>(self);
  // Plain pointers for the later SetUp calls; they stay valid as long as the machine holds the
  // states added below.
  self->moveCollectState = moveCollect.get();
  self->moveCollectTopState = moveCollectTop.get();
  self->goTrashCanState = goTrashCan.get();
  self->inBagState = inBag.get();
  self->Add(std::make_shared<RubbishBeCollectState>(self));
  self->Add(moveCollect);
  self->Add(moveCollectTop);
  self->Add(goTrashCan);
  self->Add(std::make_shared<RubbishNoneState>(self));
  self->Add(inBag);
  self->Enable(RubbishState::None);
  return fsm;
}

// A piece sleeps while it rests; any change wakes it for the update that copies the new state.
void RubbishFsmSystem::OnTransferred() {
  if (RubbishComponent* piece = Rubbish()) piece->SetUpdating(true);
}

RubbishComponent* RubbishFsmSystem::Rubbish() const { return Go ? Go->GetComponent<RubbishComponent>() : nullptr; }

void RubbishFsmSystem::TransferMoveCollectTopState(IBagUIInter* bagInter) {
  glm::vec3 localPos(0.0f);
  RubbishComponent* piece = Rubbish();
  // The carrier decides the route: if it accepts the piece, MoveCollectTop is followed by InBag at
  // localPos; if it refuses, or there is no carrier, MoveCollect follows instead.
  if (bagInter && bagInter->SetRubbishInBag(piece, localPos)) {
    moveCollectTopState->SetUp(bagInter, RubbishState::InBag);
    inBagState->SetUp(bagInter, localPos);
  } else {
    moveCollectTopState->SetUp(bagInter, RubbishState::MoveCollect);
    moveCollectState->SetUp(bagInter);
  }
  // Switching last keeps the flight from starting with the carrier of an earlier pick-up.
  TransferState(RubbishState::MoveCollectTop);
}

void RubbishFsmSystem::TransferGoTrashCanState(const glm::vec3& startPos, const glm::vec3& endPos) {
  goTrashCanState->SetPositions(startPos, endPos);
  TransferState(RubbishState::GoTrashCan);
}

}  // namespace K537_Game
