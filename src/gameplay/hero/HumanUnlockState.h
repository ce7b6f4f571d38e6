#pragma once
// Standing on a pad with gold: the pad's target is paid its whole cost per second (at least 1 gold a
// frame) until it opens or the wallet runs dry.
#include "core/fsm/BaseStateMachine.h"
#include "gameplay/hero/HumTaskFsmSystem.h"

namespace K537_Game {

class IUnlockInter;

class HumanUnlockState : public BaseStateMachine<HumanCollectState, HumTaskFsmSystem*> {
  TIDY_TYPE_NAME("K537_Game.HumanUnlockState")

 public:
  explicit HumanUnlockState(HumTaskFsmSystem* fsm) : BaseStateMachine(HumanCollectState::Unlock, fsm) {}

  void OnEnterState() override;
  void OnUpdateState() override;
  void OnExitState() override { iUnlockInter = nullptr; }

 private:
  IUnlockInter* iUnlockInter = nullptr;  // models live for the whole process
  double speed = 0;                      // gold per second
};

}  // namespace K537_Game
