#pragma once
// A character that walks planned paths: the navigation agent only plans, and the character walks
// the corners itself in straight steps, so no agent steers while it walks.
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/hero/ICharacterAnimatorInter.h"
#include "gameplay/hero/IMoveInter.h"

namespace engine {
class NavMeshAgent;
}

namespace K537_Game {

class IAIMoveInter : public IMoveInter, public ICharacterAnimatorInter {
 public:
  virtual engine::NavMeshAgent* Agent() const = 0;
  // Asks the agent for a path from where the character stands to endPos; the answer may take frames.
  virtual void StartMove(const glm::vec3& endPos) = 0;
  // One walking step along the corners; returns the index of the corner walked towards next (past
  // the last one once the walk is over).
  virtual int RefreshMovePos(const std::vector<glm::vec3>& waypoints, int waypointIndex) = 0;
  // False while the agent is still planning; otherwise the corners (empty when there is no way) and
  // true, and the agent rests until the next StartMove.
  virtual bool GetPath(std::vector<glm::vec3>& waypoints) = 0;
  // Within minDistance of endPos on the ground; 0 means the character's depth plus a margin.
  virtual bool CheckArrivePos(const glm::vec3& endPos, float minDistance) const = 0;
};

}  // namespace K537_Game
