#pragma once
// What every guiding state does: on entry the hero's agent plans the way to the state's target; each
// frame a fully planned way is copied onto the guide line; on exit the line is cleared. A way that
// is only partly planned (or not at all) is not drawn, and the line keeps what it showed before.
#include <glm/glm.hpp>
#include <vector>

#include "core/fsm/BaseStateMachine.h"
#include "gameplay/guide/HumanGuideFsmSystem.h"

namespace K537_Game {

class LevelComponent;

class HumanGuideState : public BaseStateMachine<GuideProgress, HumanGuideFsmSystem*> {
  TIDY_TYPE_NAME("K537_Game.HumanGuideState")

 public:
  // The line floats this far above the planned way: the way lies on the ground, and the strip,
  // turned towards the camera, would dip into it.
  static constexpr float kLineLift = 0.18f;

  using BaseStateMachine::BaseStateMachine;

  void OnEnterState() override;
  void OnUpdateState() override;
  void OnExitState() override;

 protected:
  // Where the state leads in the hero's level; false when that level has no such place.
  virtual bool FindTarget(LevelComponent& level, glm::vec3& target) const = 0;

 private:
  // Asks the agent for the way to the target, if there is one in the hero's level now.
  bool PlanToTarget();

  bool hasTarget = false;
  std::vector<glm::vec3> points;  // kept between frames: the line is redrawn every frame of a walk
};

}  // namespace K537_Game
