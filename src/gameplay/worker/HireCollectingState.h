#pragma once
// Collecting: walk to a piece of the world drawn at random, and to another one as soon as that one
// is gone (taken by the worker on the way, by another worker or by the hero). Pieces are taken in
// the machine's contact handler, every piece the worker touches.
#include <vector>

#include <glm/glm.hpp>

#include "core/fsm/BaseStateMachine.h"
#include "gameplay/worker/HireFsmSystem.h"
#include "platform/scene.h"

namespace K537_Game {

class RubbishComponent;

class HireCollectingState : public BaseStateMachine<HireWorkState, HireFsmSystem*> {
  TIDY_TYPE_NAME("K537_Game.HireCollectingState")

 public:
  explicit HireCollectingState(HireFsmSystem* fsm) : BaseStateMachine(HireWorkState::Collecting, fsm) {}

  void OnEnterState() override;
  void OnUpdateState() override;
  void OnExitState() override;

  RubbishComponent* CollectRubbish() const { return collectRubbish.Get(); }
  const std::vector<glm::vec3>& Waypoints() const { return waypoints; }
  bool HasPath() const { return hasPath; }
  int WaypointIndex() const { return waypointIndex; }

 private:
  void PickTarget();
  void DropPath() {
    waypoints.clear();
    hasPath = false;
    waypointIndex = 0;
  }

  engine::Weak<RubbishComponent> collectRubbish;
  std::vector<glm::vec3> waypoints;
  bool hasPath = false;
  int waypointIndex = 0;
};

}  // namespace K537_Game
