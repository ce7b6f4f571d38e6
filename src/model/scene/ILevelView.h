#pragma once
// The scene component of one world, bound to its WorldInfo.
#include "core/component/IDataModuleInterface.h"

namespace engine {
class Node;
}

namespace K537_Game {

class WorldInfo;

class ILevelView : public IDataModuleInterface<WorldInfo*> {
 public:
  virtual int LevelWorldID() const = 0;
  // Where the world's trash can stands.
  virtual engine::Node* TrashCanBirth() const = 0;
};

}  // namespace K537_Game
