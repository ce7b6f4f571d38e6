#pragma once
// At the trash can: one piece leaves the bag every GetRubbishTime seconds, at most one a frame; the
// machine goes back to collecting once the bag is empty.
#include "core/fsm/BaseStateMachine.h"
#include "gameplay/worker/HireFsmSystem.h"
#include "platform/scene.h"

namespace K537_Game {

class TrashCanComponent;

class HireTaskOutRubbishState : public BaseStateMachine<HireWorkState, HireFsmSystem*> {
  TIDY_TYPE_NAME("K537_Game.HireTaskOutRubbishState")

 public:
  static constexpr float GetRubbishTime = 0.1f;

  explicit HireTaskOutRubbishState(HireFsmSystem* fsm) : BaseStateMachine(HireWorkState::TaskOutRubbish, fsm) {}

  void OnEnterState() override;
  void OnUpdateState() override;
  void OnExitState() override { currentTime = 0; }

  TrashCanComponent* TouchTransCanComponent() const { return touchTransCanComponent.Get(); }

 private:
  engine::Weak<TrashCanComponent> touchTransCanComponent;
  float currentTime = 0;
};

}  // namespace K537_Game
