#pragma once
// What the hero's guide machine asks of the hero: the line it draws on, the agent that plans the
// way, and (through the bag's interface) the level it stands in and whether its bag is full.
#include "gameplay/character/IBagUIInter.h"

namespace engine {
class LineRenderer;
class NavMeshAgent;
}  // namespace engine

namespace K537_Game {

class IHumanGuideInter : public virtual IBagUIInter {
 public:
  // The scene's guide line; nullptr when the scene has none.
  virtual engine::LineRenderer* Line() const = 0;
  // The hero's agent; it only plans, the stick moves the hero.
  virtual engine::NavMeshAgent* Agent() const = 0;
};

}  // namespace K537_Game
