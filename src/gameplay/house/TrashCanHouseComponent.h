#pragma once
// The trash-can house in the scene. Its pad waits for the end of the tutorial.
#include "gameplay/house/BaseHouseComponent.h"
#include "model/house/TrashCanHouse.h"

namespace K537_Game {

class TrashCanHouseComponent : public BaseHouseComponent<TrashCanHouse> {
  TIDY_COMPONENT("TrashCanHouseComponent")
  TIDY_TYPE_NAME("K537_Game.TrashCanHouseComponent")

 public:
  void Update() override;
};

}  // namespace K537_Game
