#pragma once
// Facing the trash can: one piece leaves the bag every GetRubbishTime seconds, at most one a frame;
// a backlog carries over to the following frames.
#include "core/fsm/BaseStateMachine.h"
#include "gameplay/hero/HumTaskFsmSystem.h"
#include "gameplay/trashcan/CanUnloading.h"
#include "platform/scene.h"

namespace K537_Game {

class HumanTaskOutRubbishState : public BaseStateMachine<HumanCollectState, HumTaskFsmSystem*> {
  TIDY_TYPE_NAME("K537_Game.HumanTaskOutRubbishState")

 public:
  static constexpr float GetRubbishTime = CanUnloading::kStep;

  explicit HumanTaskOutRubbishState(HumTaskFsmSystem* fsm)
      : BaseStateMachine(HumanCollectState::TaskOutRubbish, fsm) {}

  void OnEnterState() override;
  void OnUpdateState() override;
  void OnExitState() override { unloading.End(); }

  TrashCanComponent* TouchTransCanComponent() const { return unloading.Can(); }

 private:
  CanUnloading unloading;
};

}  // namespace K537_Game
