/*
 * Checks that a house, when it wakes, bars every ground patch below it from taking rubbish and
 * leaves patches elsewhere alone.
 */
#include <gtest/gtest.h>

#include "gameplay/GameplayFixture.h"
#include "gameplay/house/ItemHouseComponent.h"
#include "gameplay/level/WalkGroundComponent.h"

namespace {

using namespace K537_Game;

class HouseGroundTest : public GameplayFixture {};

// Rubbish inside a house's area could never be reached once the building stands on it.
TEST_F(HouseGroundTest, PatchesInsideAHouseNeverTakeRubbishEvenInactiveOnes) {
  engine::Node* house = scene.CreateNode("ItemHouse");
  // Kept off until the tree and the component are complete, so the house wakes with both patches
  // already below it.
  house->SetActive(false);
  engine::Node* building = scene.CreateNode("Building", house);
  auto* under = scene.CreateNode("Ground", building)->AddComponent<WalkGroundComponent>();
  engine::Node* hidden = scene.CreateNode("Hidden", house);
  hidden->SetActive(false);
  auto* inactive = scene.CreateNode("Ground", hidden)->AddComponent<WalkGroundComponent>();
  auto* outside = scene.CreateNode("Street")->AddComponent<WalkGroundComponent>();
  auto* component = house->AddComponent<ItemHouseComponent>();
  house->SetActive(true);

  EXPECT_FALSE(under->CanCreateRubbish);
  EXPECT_FALSE(inactive->CanCreateRubbish);
  EXPECT_TRUE(outside->CanCreateRubbish);
  // The patch under the building and the one in the inactive branch count, the street does not.
  EXPECT_EQ(component->walkGroundComponents.size(), 2u);
}

}  // namespace
