#pragma once
// What the hero's movement machine asks of the hero.
#include <glm/glm.hpp>

#include "gameplay/hero/ICharacterAnimatorInter.h"
#include "gameplay/hero/IMoveInter.h"

namespace K537_Game {

class IHumanMoveInter : public IMoveInter, public ICharacterAnimatorInter {
 public:
  virtual glm::vec2 PlayerInput() const = 0;
  virtual bool IsCanWalk() = 0;
  virtual void RefreshMoveRotation() = 0;
  virtual void RefreshMovePos() = 0;
};

}  // namespace K537_Game
