#pragma once
// The hero's movement machine: walking while the stick points somewhere walkable, standing otherwise.
#include <memory>

#include "core/fsm/BaseStateMachine.h"
#include "core/fsm/FsmSystem.h"
#include "gameplay/hero/IHumanMoveInter.h"
#include "gameplay/hero/StateId.h"

namespace K537_Game {

class HumFsmSystem : public FsmSystem<StateId> {
  TIDY_TYPE_NAME("K537_Game.HumFsmSystem")

 public:
  explicit HumFsmSystem(IHumanMoveInter* human) : human(human) {}

  // Stand and Walk, starting in Stand.
  static std::unique_ptr<HumFsmSystem> CreateHumanMoveFsm(IHumanMoveInter* human);

  IHumanMoveInter* Human() const { return human; }

 protected:
  bool CheckTransferState(StateId& id) override;

 private:
  IHumanMoveInter* human;
};

// Faces the stick, still.
class HumanStandState : public BaseStateMachine<StateId, HumFsmSystem*> {
  TIDY_TYPE_NAME("K537_Game.HumanStandState")

 public:
  explicit HumanStandState(HumFsmSystem* fsm) : BaseStateMachine(StateId::Stand, fsm) {}
  void OnEnterState() override { fsm->Human()->SetAnimatorState(static_cast<int>(StateId::Stand)); }
  void OnUpdateState() override { fsm->Human()->RefreshMoveRotation(); }
};

// Faces the stick and steps.
class HumanWalkState : public BaseStateMachine<StateId, HumFsmSystem*> {
  TIDY_TYPE_NAME("K537_Game.HumanWalkState")

 public:
  explicit HumanWalkState(HumFsmSystem* fsm) : BaseStateMachine(StateId::Walk, fsm) {}
  void OnEnterState() override { fsm->Human()->SetAnimatorState(static_cast<int>(StateId::Walk)); }
  void OnUpdateState() override {
    fsm->Human()->RefreshMoveRotation();
    fsm->Human()->RefreshMovePos();
  }
};

}  // namespace K537_Game
