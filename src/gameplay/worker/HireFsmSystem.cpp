/*
 * Builds the worker's machine and decides most of its state changes: CheckTransferState polls the
 * worker for a new tool, an empty bag or a full one, and OnTriggerEnter answers contacts. The step
 * from GoTrashCan to TaskOutRubbish is made by the walking state itself on arrival.
 */
#include "gameplay/worker/HireFsmSystem.h"

#include "gameplay/character/Tags.h"
#include "gameplay/rubbish/RubbishComponent.h"
#include "gameplay/worker/HirShowUIState.h"
#include "gameplay/worker/HireCollectingState.h"
#include "gameplay/worker/HireGoGetItemState.h"
#include "gameplay/worker/HireGoTrashCanState.h"
#include "gameplay/worker/HireTaskOutRubbishState.h"
#include "platform/physics.h"

namespace K537_Game {

std::unique_ptr<HireFsmSystem> HireFsmSystem::CreateHireFsm(IHireInter* hire) {
  auto fsm = std::make_unique<HireFsmSystem>(hire);
  fsm->Add(std::make_shared<HireCollectingState>(fsm.get()));
  fsm->Add(std::make_shared<HireGoTrashCanState>(fsm.get()));
  fsm->Add(std::make_shared<HireTaskOutRubbishState>(fsm.get()));
  fsm->Add(std::make_shared<HireGoGetItemState>(fsm.get()));
  fsm->Add(std::make_shared<HirShowUIState>(fsm.get()));
  fsm->Enable(HireWorkState::Collecting);
  return fsm;
}

bool HireFsmSystem::CheckTransferState(HireWorkState& id) {
  const HireWorkState current = Id();
  id = current;
  // Only the pool and InitData take a preview model out of its turn.
  if (current == HireWorkState::ShowUI) return false;
  // Asked in every state but ShowUI, so a tool change interrupts even unloading with pieces still
  // in the bag.
  if (hire->CheckItemID()) id = HireWorkState::GoGetItem;
  else if (current == HireWorkState::TaskOutRubbish && hire->BagRubbishCount() == 0) id = HireWorkState::Collecting;
  else if (current == HireWorkState::Collecting && hire->BagCapacityIsMax()) id = HireWorkState::GoTrashCan;
  return id != current;
}

void HireFsmSystem::OnTriggerEnter(engine::Collider& other) {
  if (Id() != HireWorkState::Collecting || !other.CompareTag(TagName(Tags::Rubbish))) return;
  // A full bag leaves the touched piece lying and sends the worker to the can instead.
  if (hire->BagCapacityIsMax()) {
    TransferState(HireWorkState::GoTrashCan);
    return;
  }
  engine::Node* touched = other.node();
  // The collider may sit on a child of the piece, so the component is searched for upwards.
  RubbishComponent* piece = touched ? touched->GetComponentInParent<RubbishComponent>() : nullptr;
  if (piece && piece->RubbishState() == RubbishState::BeCollect) hire->GetRubbish(piece);
}

}  // namespace K537_Game
