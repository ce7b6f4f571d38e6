#pragma once
// A carrier (the hero or a worker) as rubbish pieces, trash cans, task machines and guide paths see
// it: where collected pieces fly to, its bag, and the two bag operations.
#include <glm/glm.hpp>

namespace engine {
class Node;
}

namespace K537_Game {

class RubbishComponent;
class LevelComponent;
class TrashCanComponent;

class IBagUIInter {
 public:
  virtual ~IBagUIInter() = default;

  // The point above the bag where collected pieces arrive.
  virtual engine::Node* TopNode() const = 0;
  // The bag on the carrier's back, parent of the stacked pieces; nullptr when the carrier has none.
  virtual engine::Node* BagNode() const = 0;
  // World units per second a collected piece flies at: twice the carrier's move speed.
  virtual float BagMoveSpeed() const = 0;
  virtual void RefreshCapacityInfo() = 0;
  // The bag model is full.
  virtual bool BagCapacityIsMax() const = 0;
  // Collects one piece; the caller has checked that it lies on the ground and the bag is not full.
  virtual void GetRubbish(RubbishComponent* rubbish) = 0;
  // The level the carrier belongs to now; nullptr when none.
  virtual LevelComponent* GetLevelComponent() = 0;
  // Releases the oldest piece into the can, which pays for it; nothing with an empty bag model.
  virtual void ConvertRubbish(TrashCanComponent* trashCan) = 0;
  // A free stack slot for the piece: true with its position in the bag node's space, or false with
  // (0, 0, 0) when the carrier has no bag node or every slot is taken.
  virtual bool SetRubbishInBag(RubbishComponent* rubbish, glm::vec3& localPos) = 0;
};

}  // namespace K537_Game
