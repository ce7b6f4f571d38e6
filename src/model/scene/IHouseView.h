#pragma once
// The scene component of one house, bound to its model (EmployHouse, ItemHouse or TrashCanHouse).
#include "core/component/IDataModuleInterface.h"

namespace engine {
class Node;
}

namespace K537_Game {

template <class T>
class IHouseView : public IDataModuleInterface<T*> {
 public:
  // Where the house's workers appear; only the employ and item houses have one.
  virtual engine::Node* HireCharacterBirth() const { return nullptr; }
};

}  // namespace K537_Game
