#pragma once
// Facing the trash can: one piece leaves the bag every GetRubbishTime seconds, at most one a frame;
// a backlog carries over to the following frames.
#include "core/fsm/BaseStateMachine.h"
#include "gameplay/hero/HumTaskFsmSystem.h"
#include "platform/scene.h"

namespace K537_Game {

class TrashCanComponent;

class HumanTaskOutRubbishState : public BaseStateMachine<HumanCollectState, HumTaskFsmSystem*> {
  TIDY_TYPE_NAME("K537_Game.HumanTaskOutRubbishState")

 public:
  static constexpr float GetRubbishTime = 0.1f;

  explicit HumanTaskOutRubbishState(HumTaskFsmSystem* fsm)
      : BaseStateMachine(HumanCollectState::TaskOutRubbish, fsm) {}

  void OnEnterState() override;
  void OnUpdateState() override;
  void OnExitState() override { currentTime = 0; }

  TrashCanComponent* TouchTransCanComponent() const { return touchTransCanComponent.Get(); }

 private:
  engine::Weak<TrashCanComponent> touchTransCanComponent;
  float currentTime = 0;
};

}  // namespace K537_Game
