#pragma once
// What the two walks to a fixed point (the trash can, the item house) share: on entry the worker
// asks for a path to the point; each frame it takes the path once the agent has planned it and
// walks it corner by corner, until it is close enough to the point for the state's purpose.
#include <vector>

#include <glm/glm.hpp>

#include "core/fsm/BaseStateMachine.h"
#include "gameplay/worker/HireFsmSystem.h"

namespace engine {
class Node;
}

namespace K537_Game {

class HireGoToState : public BaseStateMachine<HireWorkState, HireFsmSystem*> {
 public:
  using BaseStateMachine::BaseStateMachine;

  void OnEnterState() override;
  void OnUpdateState() override;
  void OnExitState() override { DropPath(); }

  const std::vector<glm::vec3>& Waypoints() const { return waypoints; }
  bool HasPath() const { return hasPath; }
  int WaypointIndex() const { return waypointIndex; }
  const glm::vec3& EndPos() const { return endPos; }

 protected:
  // Where this walk goes; nullptr when the world has no such place (the worker then stands).
  virtual engine::Node* Target() = 0;
  // How close counts as there (0: the worker's depth plus a margin), and what happens then.
  virtual float ArriveDistance() const = 0;
  virtual void OnArrive() = 0;
  // Asked when the worker has walked the whole path to `standing`, its last corner, without getting
  // close enough to the point: whether that counts as there all the same. If not, it plans again.
  virtual bool ArrivedAtPathEnd(const glm::vec3& /*standing*/) { return false; }

 private:
  // A path asked for to where Target() stands now; none (the worker stands) while there is no target.
  void PlanToTarget();
  void DropPath() {
    waypoints.clear();
    hasPath = false;
    waypointIndex = 0;
  }

  std::vector<glm::vec3> waypoints;
  bool hasPath = false;
  int waypointIndex = 0;
  glm::vec3 endPos{0.0f};
  bool hasTarget = false;
};

}  // namespace K537_Game
