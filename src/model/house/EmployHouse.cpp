/*
 * Creates the workers with their house, prices the house by world, and on loading binds the
 * building first and then lets each worker place itself.
 */
#include "model/house/EmployHouse.h"

#include <cmath>

#include "model/scene/IHouseView.h"
#include "model/scene/SceneLookup.h"

namespace K537_Game {

EmployHouse::EmployHouse(int worldID, ItemHouse* itemHouse) : BaseHouse(worldID, kHouseName) {
  for (int id = 0; id < hireCharacterCount; ++id)
    hireCharacterInfos.push_back(std::make_unique<HireCharacterInfo>(worldID, id, itemHouse));
}

double EmployHouse::GetUnlockCost() const {
  int w = WorldID();
  if (w == 1) return 25;
  // The division is between integers, so the factor triples every eight worlds: world 8 costs 1 *
  // 8 * 200 = 1600, world 9 costs 3 * 9 * 200 = 5400.
  return std::pow(3.0, (w - 1) / 8) * w * 200;
}

HireCharacterInfo* EmployHouse::GetHireCharacterInfoByID(int id) const {
  for (const auto& worker : hireCharacterInfos)
    if (worker->Id() == id) return worker.get();
  return nullptr;
}

void EmployHouse::LoadComponent(engine::Node* findTransform) {
  if (auto* view = SceneLookup::FirstUnder<IHouseView<EmployHouse>>(findTransform, false)) {
    view->LoadData(this);
    view->InitData({});
  } else {
    WarnLog("no employ house in the level");
  }
  // Runs even without a building.
  for (const auto& worker : hireCharacterInfos) worker->LoadComponent(findTransform);
}

}  // namespace K537_Game
