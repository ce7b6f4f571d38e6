#pragma once
// At the trash can: one piece leaves the bag every GetRubbishTime seconds, at most one a frame; the
// machine goes back to collecting once the bag is empty.
#include "core/fsm/BaseStateMachine.h"
#include "gameplay/worker/HireFsmSystem.h"
#include "gameplay/trashcan/CanUnloading.h"
#include "platform/scene.h"

namespace K537_Game {

class HireTaskOutRubbishState : public BaseStateMachine<HireWorkState, HireFsmSystem*> {
  TIDY_TYPE_NAME("K537_Game.HireTaskOutRubbishState")

 public:
  static constexpr float GetRubbishTime = CanUnloading::kStep;

  explicit HireTaskOutRubbishState(HireFsmSystem* fsm) : BaseStateMachine(HireWorkState::TaskOutRubbish, fsm) {}

  void OnEnterState() override;
  void OnUpdateState() override;
  void OnExitState() override { unloading.End(); }

  TrashCanComponent* TouchTransCanComponent() const { return unloading.Can(); }

 private:
  CanUnloading unloading;
};

}  // namespace K537_Game
