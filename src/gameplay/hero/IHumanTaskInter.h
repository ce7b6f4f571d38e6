#pragma once
// What the hero's task machine asks of the hero beyond the bag.
#include "gameplay/character/IBagUIInter.h"

namespace engine {
class Collider;
class Node;
}

namespace K537_Game {

class AdGetItem;
class WalkGroundComponent;

class IHumanTaskInter : public virtual IBagUIInter {
 public:
  // The full bag's flash on the capacity text.
  virtual void ShowBagMaxEffect() = 0;
  // The patch under the hero; nullptr for none.
  virtual WalkGroundComponent* GetWalkGroundComponent() const = 0;
  // Offers the pickup's tool for a rewarded advertisement.
  virtual void ChangeItem(AdGetItem* item) = 0;
  // The hero's own collider (what touches the house mats); nullptr for none.
  virtual const engine::Collider* Body() const = 0;
  // The hero stands against a trash can, whichever way it faces (sliding along its side,
  // at its corner): the can takes the bag for as long as the hero touches it.
  virtual bool TouchesTrashCan() { return false; }
};

}  // namespace K537_Game
