/*
 * Builds the stand and walk states, starts in Stand, and lets IsCanWalk alone pick between them,
 * reporting a transfer only when the choice changes.
 */
#include "gameplay/hero/HumFsmSystem.h"

namespace K537_Game {

std::unique_ptr<HumFsmSystem> HumFsmSystem::CreateHumanMoveFsm(IHumanMoveInter* human) {
  auto fsm = std::make_unique<HumFsmSystem>(human);
  fsm->Add(std::make_shared<HumanStandState>(fsm.get()));
  fsm->Add(std::make_shared<HumanWalkState>(fsm.get()));
  fsm->Enable(StateId::Stand);
  return fsm;
}

bool HumFsmSystem::CheckTransferState(StateId& id) {
  id = human->IsCanWalk() ? StateId::Walk : StateId::Stand;
  return id != Id();
}

}  // namespace K537_Game
