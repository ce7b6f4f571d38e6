// The tool pickups of the town: each world has one where the hero passes, shown once that world's item
// house is open and while the hero walks without a tool; walking into a shown one lends its tool after
// a rewarded advertisement, and a hidden one offers nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/EventManager.h"
#include "gameplay/common/RewardAdGate.h"
#include "gameplay/hero/AdGetItem.h"
#include "gameplay/hero/HumanComponent.h"
#include "model/world/WorldManager.h"
#include "platform/navigation.h"
#include "support/headless_game.h"

using namespace K537_Game;

namespace {

class ToolPickupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Start();
    game.Frames(12);
    RewardAdGate::Register([this](std::string_view reason, bool, std::function<void()> onRewarded) {
      reasons.emplace_back(reason);
      if (onRewarded) onRewarded();
    });
  }
  void TearDown() override { RewardAdGate::Register({}); }

  AdGetItem* PickupOf(int world) const {
    for (AdGetItem* p : game.scene().FindComponents<AdGetItem>(true))
      if (p->WorldID == world) return p;
    return nullptr;
  }
  HumanComponent* Hero() const { return game.scene().FindComponent<HumanComponent>(); }
  HeroInfo& Model() const { return *WorldManager::Instance().ClientCharacter(); }
  // Puts the hero two steps before the pickup and walks it in.
  void WalkInto(AdGetItem* pickup) {
    const glm::vec3 at = pickup->node()->position();
    ASSERT_TRUE(Hero()->Agent()->Warp(at + glm::vec3(-2.5f, 0, 0)));
    game.Frame();
    for (int f = 0; f < 90; ++f) {
      EventManager::Instance().EmitEvent(EventEnum::Character_Move, glm::vec2(1, 0));
      game.Frame();
    }
    EventManager::Instance().EmitEvent(EventEnum::Character_Move, glm::vec2(0.0f));
    game.Frames(2);
  }

  HeadlessGame game{"Scenes/Town", 4};
  std::vector<std::string> reasons;
};

TEST_F(ToolPickupTest, EachWorldHasAPickupOfItsOwnTool) {
  const int tools[] = {1, 2, 3};
  for (int world = 1; world <= 3; ++world) {
    SCOPED_TRACE(world);
    AdGetItem* pickup = PickupOf(world);
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(pickup->itemID, tools[world - 1]);
    EXPECT_EQ(pickup->node()->tag(), "GameController");
    EXPECT_FALSE(pickup->IsOffered()) << "the item house is still locked";
  }
}

TEST_F(ToolPickupTest, AHiddenPickupOffersNothingAndAShownOneLendsItsTool) {
  AdGetItem* pickup = PickupOf(1);
  ASSERT_NE(pickup, nullptr);
  WalkInto(pickup);
  EXPECT_TRUE(reasons.empty());
  EXPECT_EQ(Model().UsingItemID(), 0);

  WorldManager::Instance().GetWorldInfoByID(1)->GetItemHouse().StartUnlock();
  game.Frames(2);
  ASSERT_TRUE(pickup->IsOffered());
  WalkInto(pickup);
  EXPECT_EQ(reasons, std::vector<std::string>{"AddBattery"});
  EXPECT_EQ(Model().UsingItemID(), 1);
  game.Frames(2);
  EXPECT_FALSE(pickup->IsOffered()) << "hidden while the tool is in use";
  EXPECT_EQ(Hero()->ConfigInfo()->ItemID, 1) << "the hero's body carries the broom";
}

}  // namespace
