// The hero's guide line in the booted town: to the trash can while the bag is full, to the employ
// house's pad and then to its panel while the tutorial asks for them and the wallet can pay, and the
// tutorial moved on when what it asks for is already done.
#include <gtest/gtest.h>

#include <string>

#include "core/events/EventManager.h"
#include "gameplay/hero/HumanComponent.h"
#include "gameplay/house/EmployHouseComponent.h"
#include "gameplay/house/ItemHouseComponent.h"
#include "gameplay/house/OpenUIComponent.h"
#include "gameplay/level/LevelComponent.h"
#include "gameplay/level/WalkGroundComponent.h"
#include "gameplay/trashcan/TrashCanComponent.h"
#include "goals/guide/GuideManager.h"
#include "model/player/PlayerManager.h"
#include "model/world/WorldManager.h"
#include "platform/effects.h"
#include "platform/prefs.h"
#include "support/headless_game.h"

using namespace K537_Game;

namespace {

float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

class GuideLineTest : public ::testing::Test {
 protected:
  void Boot() {
    game.Start();
    game.Frames(12);  // the loading wait, the boot, the first frames in play
    ASSERT_NE(Hero(), nullptr);
    ASSERT_NE(Line(), nullptr);
  }

  HumanComponent* Hero() const { return game.scene().FindComponent<HumanComponent>(); }
  engine::LineRenderer* Line() const { return game.scene().FindComponent<engine::LineRenderer>(true); }
  GuideProgress GuideState() const { return Hero()->hunGuideFsmSystem->Id(); }
  LevelComponent* Level(int worldID) const {
    for (LevelComponent* level : game.scene().FindComponents<LevelComponent>(true))
      if (level->WorldID == worldID) return level;
    return nullptr;
  }
  TrashCanComponent* Can() const { return Level(1)->node()->GetComponentInChildren<TrashCanComponent>(); }
  static WorldInfo& World(int id) { return *WorldManager::Instance().GetWorldInfoByID(id); }
  static GuideManager& Tutorial() { return GuideManager::Instance(); }
  static void SetGold(double gold) {
    auto& wallet = PlayerInfo::PlayerManager::Instance().GoldInterface();
    wallet.AddGold(gold - wallet.Gold());
  }
  void FillBag() {
    HeroInfo& hero = *Hero()->Data();
    while (!hero.BagCapacityIsMax()) hero.GetRubbish(1);
    Hero()->RefreshCapacityInfo();
  }
  // The line starts under the hero and ends at `target` (or as near as the ground lets it).
  void ExpectLineFromHeroTo(const glm::vec3& target, float nearEnough) const {
    engine::LineRenderer* line = Line();
    ASSERT_GE(line->positionCount(), 2);
    EXPECT_LT(Flat(line->GetPosition(0), Hero()->node()->position()), 0.3f);
    EXPECT_LT(Flat(line->GetPosition(line->positionCount() - 1), target), nearEnough);
    // Above the ground, never in it.
    for (const glm::vec3& point : line->positions()) EXPECT_GT(point.y, 0.1f);
  }

  HeadlessGame game{"Scenes/Town", 3};
};

TEST_F(GuideLineTest, AFullBagLeadsToTheCanUntilTheFirstPieceIsOut) {
  Boot();
  Tutorial().SetNextGuide(GuideProgress::None);
  game.Frame();
  EXPECT_EQ(Line()->positionCount(), 0);
  TrashCanComponent* can = Can();
  ASSERT_NE(can, nullptr);
  ASSERT_NE(can->appear, nullptr);
  EXPECT_FALSE(can->appear->activeSelf());

  FillBag();
  const glm::vec3 standing = Hero()->node()->position();
  game.Frames(3);
  EXPECT_EQ(GuideState(), GuideProgress::Collect);
  ExpectLineFromHeroTo(can->node()->position(), 1.5f);
  EXPECT_TRUE(can->appear->activeInHierarchy());
  // The agent only plans: without the stick the hero stays where it stands.
  EXPECT_LT(Flat(Hero()->node()->position(), standing), 1e-4f) << Hero()->node()->position().y - standing.y;

  Hero()->ConvertRubbish(can);
  game.Frame();
  EXPECT_EQ(GuideState(), GuideProgress::None);
  EXPECT_EQ(Line()->positionCount(), 0);
  EXPECT_FALSE(can->appear->activeSelf());
}

// A tool brings a new body. The old body's line goes with it, also where the new body would not draw
// one (the pad's line stays up while the player pays into the pad, but is not started again), and the
// new body draws on the same line.
TEST_F(GuideLineTest, ANewBodyForAToolTakesTheOldLineDownAndDrawsItsOwn) {
  Boot();
  const double cost = World(1).GetEmployHouse().GetUnlockCost();
  SetGold(cost);
  game.Frame();
  ASSERT_EQ(GuideState(), GuideProgress::UnlockFirstLine);
  SetGold(cost - 1);  // part of it paid into the pad
  game.Frames(2);
  ASSERT_EQ(GuideState(), GuideProgress::UnlockFirstLine);
  ASSERT_GE(Line()->positionCount(), 2);

  HumanComponent* before = Hero();
  Hero()->Data()->ChangeItem(2);
  game.Frames(3);
  ASSERT_NE(Hero(), before);
  EXPECT_EQ(GuideState(), GuideProgress::None);
  EXPECT_EQ(Line()->positionCount(), 0);

  FillBag();
  game.Frames(2);
  EXPECT_EQ(GuideState(), GuideProgress::Collect);
  ExpectLineFromHeroTo(Can()->node()->position(), 1.5f);
  EXPECT_TRUE(Can()->appear->activeInHierarchy());
}

TEST_F(GuideLineTest, TheFirstStepLeadsToTheEmployHousePadOnceTheWalletCoversIt) {
  Boot();
  ASSERT_EQ(Tutorial().guideProgress(), GuideProgress::UnlockFirstLine);
  const double cost = World(1).GetEmployHouse().GetUnlockCost();
  SetGold(cost - 1);
  game.Frames(3);
  EXPECT_EQ(GuideState(), GuideProgress::None);
  EXPECT_EQ(Line()->positionCount(), 0);

  SetGold(cost);
  game.Frame();
  EXPECT_EQ(GuideState(), GuideProgress::UnlockFirstLine);
  const WalkGroundComponent* pad = nullptr;
  for (const WalkGroundComponent* patch : Level(1)->walkGroundComponents)
    if (!pad && patch->unlockType == UnlockType::UnlockHire && patch->node()->activeInHierarchy()) pad = patch;
  ASSERT_NE(pad, nullptr);
  ExpectLineFromHeroTo(pad->node()->position(), 0.5f);

  // A full bag does not take the line away from the tutorial's step.
  FillBag();
  game.Frames(2);
  EXPECT_EQ(GuideState(), GuideProgress::UnlockFirstLine);

  World(1).GetEmployHouse().StartUnlock();
  game.Frame();
  EXPECT_EQ(Tutorial().guideProgress(), GuideProgress::TouchLevel);
  game.Frame();
  EXPECT_NE(GuideState(), GuideProgress::UnlockFirstLine);
}

// Walking the way the line shows: the pad takes the gold and the house opens, then the line leads to
// the house's panel.
TEST_F(GuideLineTest, FollowingTheLineOpensTheEmployHouseAndReachesItsPanel) {
  Boot();
  const double cost = World(1).GetEmployHouse().GetUnlockCost();
  SetGold(cost + 100);
  game.Frame();
  ASSERT_EQ(GuideState(), GuideProgress::UnlockFirstLine);
  auto follow = [&](auto done) {
    for (int frame = 0; frame < 60 * 60 && !done(); ++frame) {
      engine::LineRenderer* line = Line();
      glm::vec2 stick(0.0f);
      if (line->positionCount() >= 2) {
        const glm::vec3 d = line->GetPosition(1) - Hero()->node()->position();
        if (glm::length(glm::vec2(d.x, d.z)) > 1e-3f) stick = glm::normalize(glm::vec2(d.x, d.z));
      }
      EventManager::Instance().EmitEvent(EventEnum::Character_Move, stick);
      game.Frame();
    }
  };
  follow([] { return Tutorial().guideProgress() != GuideProgress::UnlockFirstLine; });
  EXPECT_TRUE(World(1).GetEmployHouse().IsUnlock());
  EXPECT_EQ(Tutorial().guideProgress(), GuideProgress::TouchLevel);

  const OpenUIComponent* area = nullptr;
  for (const OpenUIComponent* a : Level(1)->node()->GetComponentsInChildren<OpenUIComponent>(true))
    if (a->openUIType == OpenUIType::Employ) area = a;
  ASSERT_NE(area, nullptr);
  // On the pad the wallet paid the cost; what is left still covers a worker.
  ASSERT_GE(PlayerInfo::PlayerManager::Instance().Gold(), 100);
  follow([&] { return Flat(Hero()->node()->position(), area->node()->position()) < 0.6f; });
  EXPECT_LT(Flat(Hero()->node()->position(), area->node()->position()), 0.6f);
  EXPECT_EQ(GuideState(), GuideProgress::TouchLevel);
}

// The cheapest worker of the highest open world sets the price the hire step waits for.
struct HireCase {
  int openWorlds;
  double threshold;
};

class GuideLineHireTest : public GuideLineTest, public ::testing::WithParamInterface<HireCase> {};

TEST_P(GuideLineHireTest, TheHireStepWaitsForTheCheapestWorkersPriceThenEndsTheTutorial) {
  const HireCase c = GetParam();
  Boot();
  for (int id = 1; id <= c.openWorlds; ++id) {
    World(id).StartUnlock();
    World(id).GetEmployHouse().StartUnlock();
  }
  game.Frame();
  ASSERT_EQ(Tutorial().guideProgress(), GuideProgress::TouchLevel);
  ItemHouseComponent* itemHouse = Level(1)->node()->GetComponentInChildren<ItemHouseComponent>(true);
  ASSERT_NE(itemHouse, nullptr);
  EXPECT_FALSE(itemHouse->UI->activeSelf());  // held back while the tutorial runs

  SetGold(c.threshold - 1);
  game.Frames(2);
  EXPECT_EQ(GuideState(), GuideProgress::None);
  EXPECT_EQ(Line()->positionCount(), 0);
  SetGold(c.threshold);
  game.Frame();
  EXPECT_EQ(GuideState(), GuideProgress::TouchLevel);
  const OpenUIComponent* area = nullptr;
  for (const OpenUIComponent* a : Level(1)->node()->GetComponentsInChildren<OpenUIComponent>(true))
    if (a->openUIType == OpenUIType::Employ) area = a;
  ASSERT_NE(area, nullptr);
  ExpectLineFromHeroTo(area->node()->position(), 0.5f);

  ASSERT_TRUE(World(c.openWorlds).GetEmployHouse().GetHireCharacterInfoByID(1)->UnlockWork(true));
  game.Frames(2);
  EXPECT_EQ(Tutorial().guideProgress(), GuideProgress::None);
  EXPECT_EQ(GuideState(), GuideProgress::None);
  EXPECT_EQ(Line()->positionCount(), 0);
  EXPECT_TRUE(itemHouse->UI->activeSelf());  // every unlock offer is open now
}

INSTANTIATE_TEST_SUITE_P(Worlds, GuideLineHireTest, ::testing::Values(HireCase{1, 100}, HireCase{2, 200}),
                         [](const auto& info) { return "World" + std::to_string(info.param.openWorlds); });

TEST(GuideLineSaveTest, ASaveWithTheEmployHouseOpenSkipsTheFirstStepInTheFirstFrame) {
  HeadlessGame game;
  {
    engine::PrefsStore seed;
    ASSERT_TRUE(seed.Open(game.options.savePath));
    seed.SetInt("house_EmployHouse_1_isUnlock", 1);
    seed.SetString("GuideInfo", "UnlockFirstLine");
  }
  game.Start();
  auto hero = [&] { return game.scene().FindComponent<HumanComponent>(); };
  int frames = 0;
  while ((!hero() || !hero()->hunGuideFsmSystem) && frames < 60) {
    ASSERT_EQ(GuideManager::Instance().guideProgress(), GuideProgress::UnlockFirstLine);
    game.Frame();
    ++frames;
  }
  ASSERT_TRUE(hero() && hero()->hunGuideFsmSystem);
  game.Frame();
  EXPECT_EQ(GuideManager::Instance().guideProgress(), GuideProgress::TouchLevel);
  // Never led to the pad of a house that is already open.
  EXPECT_NE(hero()->hunGuideFsmSystem->Id(), GuideProgress::UnlockFirstLine);
}

}  // namespace
