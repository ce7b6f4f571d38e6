#pragma once
// The employ house in the scene: where its workers appear.
#include "gameplay/house/BaseHouseComponent.h"
#include "model/house/EmployHouse.h"

namespace K537_Game {

class EmployHouseComponent : public BaseHouseComponent<EmployHouse> {
  TIDY_COMPONENT("EmployHouseComponent")
  TIDY_TYPE_NAME("K537_Game.EmployHouseComponent")

 public:
  engine::Node* hireCharacterBirth = nullptr;

  engine::Node* HireCharacterBirth() const override { return hireCharacterBirth; }
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace K537_Game
