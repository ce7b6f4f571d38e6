#pragma once
// The scene root component every level lives under, bound to the world manager.
#include "core/component/IDataModuleInterface.h"

namespace engine {
class Node;
}

namespace K537_Game {

class WorldManager;

class ISceneRootView : public IDataModuleInterface<WorldManager*> {
 public:
  // Where the hero is placed when the scene has no hero yet.
  virtual engine::Node* CharacterBirth() const = 0;
};

}  // namespace K537_Game
