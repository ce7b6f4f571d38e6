/*
 * Checks how a house in the scene follows its model: which of building and pad is shown, what the
 * pad's price label reads, and when the navigation mesh is rebuilt. Each test builds a house with
 * MakeHouse, binds a model with LoadData, then calls InitData. After that it changes the model or
 * the tutorial gate and reads the nodes back. The fixture bakes a bare floor first, so a later
 * hole in the mesh comes from a building.
 */
#include <gtest/gtest.h>

#include "gameplay/GameplayFixture.h"
#include "gameplay/common/GuideGate.h"
#include "gameplay/house/EmployHouseComponent.h"
#include "gameplay/house/ItemHouseComponent.h"
#include "platform/navigation.h"
#include "support/log_capture.h"

namespace {

using namespace K537_Game;

class HouseComponentTest : public GameplayFixture {
 protected:
  HouseComponentTest() {
    engine::Node* root = scene.CreateNode("Town");
    surface = root->AddComponent<engine::NavMeshSurface>();
    engine::Node* ground = scene.CreateNode("Ground", root);
    ground->AddComponent<engine::BoxCollider>()->size = {20, 0.1f, 20};
    ground->SetLocalPosition({0, -0.05f, 0});
    ground->AddComponent<engine::NavMeshModifier>();
    surface->BuildNavMesh();
  }
  // The gate may still hold a callback that refers to a test's local variable, so it is cleared
  // before the next test.
  ~HouseComponentTest() override { GuideGate::Register(nullptr); }

  // A house with a building (a solid block) and a pad, as the templates lay them out.
  template <class C>
  C* MakeHouse(const char* name, bool withPad = true) {
    engine::Node* house = scene.CreateNode(name);
    engine::Node* building = scene.CreateNode("Building", house);
    building->AddComponent<engine::BoxCollider>()->size = {3, 3, 3};
    building->SetLocalPosition({0, 1.5f, 0});
    engine::Node* ui = scene.CreateNode("UI", house);
    if (withPad) {
      engine::Node* bg = scene.CreateNode("lock_bg", ui);
      scene.CreateNode("progress", bg);
      scene.CreateNode("cost", bg);
      ui->AddComponent<UnlockComponent>();
    }
    house->SetActive(false);  // the designer fields are set before the component wakes
    C* component = house->AddComponent<C>();
    component->building = building;
    component->UI = ui;
    house->SetActive(true);
    return component;
  }

  // The small reach matters: a 3 by 3 building leaves its nearest free floor at least 1.5 from its
  // centre, so a sample there fails instead of snapping to the edge.
  bool OnMesh(glm::vec3 p) {
    engine::NavMeshHit hit;
    return surface->SamplePosition(p, 0.2f, hit);
  }

  engine::NavMeshSurface* surface = nullptr;
};

TEST_F(HouseComponentTest, APaidPadShowsTheBuildingAndRebuildsTheMeshAroundIt) {
  EmployHouse& model = World(1).GetEmployHouse();
  auto* house = MakeHouse<EmployHouseComponent>("EmployHouse");
  house->LoadData(&model);
  house->InitData({});
  EXPECT_FALSE(house->building->activeSelf());
  EXPECT_TRUE(house->UI->activeSelf());
  EXPECT_EQ(house->unlockComponent->CostText(), "25");
  surface->BuildNavMesh();  // the boot's bake, with the building hidden
  EXPECT_TRUE(OnMesh({0, 0, 0}));

  SetGold(100);
  std::uint64_t version = surface->version();
  model.CostGold(10);
  EXPECT_TRUE(house->UI->activeSelf());
  Frames(60);
  EXPECT_EQ(house->unlockComponent->CostText(), "15");
  // A part payment changes the label (25 - 10 = 15) but must not trigger a rebuild.
  EXPECT_EQ(surface->version(), version);

  model.CostGold(15);
  EXPECT_TRUE(model.IsUnlock());
  EXPECT_TRUE(house->building->activeSelf());
  EXPECT_FALSE(house->UI->activeSelf());
  // The rebuild takes a few frames; the old mesh stays whole until the new one replaces it at once.
  EXPECT_TRUE(surface->buildPending());
  EXPECT_EQ(surface->version(), version);
  EXPECT_TRUE(OnMesh({0, 0, 0}));
  Frames(30);
  EXPECT_FALSE(surface->buildPending());
  EXPECT_NE(surface->version(), version);
  EXPECT_FALSE(OnMesh({0, 0, 0}));  // the building stands where the floor was
  EXPECT_DOUBLE_EQ(Wallet().Gold(), 75);
}

// Each unlock differs from the bound house in one respect: the first in world, the second in kind.
TEST_F(HouseComponentTest, OnlyItsOwnHouseAndKindMoveAHouse) {
  auto* employ = MakeHouse<EmployHouseComponent>("EmployHouse");
  employ->LoadData(&World(2).GetEmployHouse());
  employ->InitData({});
  World(1).GetEmployHouse().StartUnlock();
  World(2).GetItemHouse().StartUnlock();
  EXPECT_FALSE(employ->building->activeSelf());
  EXPECT_TRUE(employ->UI->activeSelf());
}

TEST_F(HouseComponentTest, TheItemHousePadWaitsForTheEndOfTheTutorial) {
  bool guideOver = false;
  GuideGate::Register([&] { return guideOver; });
  auto* item = MakeHouse<ItemHouseComponent>("ItemHouse");
  item->LoadData(&World(1).GetItemHouse());
  item->InitData({});
  Frames(1);
  EXPECT_FALSE(item->UI->activeSelf());
  // No event accompanies this flip, so the pad appears only if the house asks the gate again on a
  // later frame.
  guideOver = true;
  Frames(1);
  EXPECT_TRUE(item->UI->activeSelf());
}

TEST_F(HouseComponentTest, AHouseWithoutAPadSaysSoAndStillShowsItsState) {
  LogCapture logs;
  auto* employ = MakeHouse<EmployHouseComponent>("EmployHouse", false);
  // Unlocked before the model is bound, so the building must appear from the state found then, not
  // from a later unlock.
  World(1).GetEmployHouse().StartUnlock();
  employ->LoadData(&World(1).GetEmployHouse());
  employ->InitData({});
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "unlockComponent not find"));
  EXPECT_TRUE(employ->building->activeSelf());
}

}  // namespace
