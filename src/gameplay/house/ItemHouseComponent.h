#pragma once
// The item house in the scene: where its workers appear and come to fetch a new tool. Its pad waits for the end of the tutorial.
#include "gameplay/house/BaseHouseComponent.h"
#include "model/house/ItemHouse.h"

namespace K537_Game {

class ItemHouseComponent : public BaseHouseComponent<ItemHouse> {
  TIDY_COMPONENT("ItemHouseComponent")
  TIDY_TYPE_NAME("K537_Game.ItemHouseComponent")

 public:
  engine::Node* hireCharacterBirth = nullptr;

  engine::Node* HireCharacterBirth() const override { return hireCharacterBirth; }
  void Fields(engine::FieldVisitor& v) override;
  void Update() override;
};

}  // namespace K537_Game
