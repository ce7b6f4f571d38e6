// The road of one piece of rubbish, played through the whole game booted headless in the town: the
// stick steers the hero into a piece, the piece goes into the bag, the hero walks into the trash can
// and the wallet fills.
#include <gtest/gtest.h>

#include <algorithm>

#include "boot/GameStateMgr.h"
#include "core/events/EventManager.h"
#include "gameplay/hero/HumanComponent.h"
#include "gameplay/level/LevelComponent.h"
#include "gameplay/rubbish/RubbishComponent.h"
#include "gameplay/trashcan/TrashCanComponent.h"
#include "model/player/PlayerManager.h"
#include "model/world/WorldManager.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "support/headless_game.h"

using namespace K537_Game;

namespace {

class RubbishRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Start();
    game.Frames(12);  // the loading wait, the boot, the levels' first frames
  }

  HumanComponent* Hero() const { return game.scene().FindComponent<HumanComponent>(); }
  // Points the stick from the hero towards `target` and plays a frame.
  void SteerTowards(const glm::vec3& target) {
    glm::vec3 d = target - Hero()->node()->position();
    glm::vec2 stick(d.x, d.z);
    if (glm::length(stick) > 1e-4f) stick = glm::normalize(stick);
    EventManager::Instance().EmitEvent(EventEnum::Character_Move, stick);
    Frame();
  }
  RubbishComponent* NearestPiece(LevelComponent* level) const {
    RubbishComponent* best = nullptr;
    float bestDistance = 1e9f;
    for (RubbishComponent* piece : level->rubbishComponentList) {
      float d = glm::distance(piece->node()->position(), Hero()->node()->position());
      if (d < bestDistance) best = piece, bestDistance = d;
    }
    return best;
  }

  void Frame() { game.Frame(); }

  HeadlessGame game{"Scenes/Town", 5};
};

TEST_F(RubbishRoadTest, ThePieceGoesIntoTheBagAndTheCanPaysForIt) {
  ASSERT_EQ(GameStateMgr::Instance().CurState(), GameState::Battle);
  HeroInfo& hero = *WorldManager::Instance().ClientCharacter();
  ASSERT_NE(Hero(), nullptr);
  ASSERT_EQ(Hero()->Data(), &hero);
  LevelComponent* level = nullptr;
  for (LevelComponent* l : game.scene().FindComponents<LevelComponent>()) if (l->WorldID == 1) level = l;
  ASSERT_NE(level, nullptr);

  // Towards the nearest piece until it is in the bag (a piece may be taken by the walk to another).
  for (int frame = 0; frame < 60 * 20 && hero.BagRubbishCount() < 3; ++frame) {
    RubbishComponent* piece = NearestPiece(level);
    ASSERT_NE(piece, nullptr);
    SteerTowards(piece->node()->position());
  }
  ASSERT_EQ(hero.BagRubbishCount(), 3);
  EXPECT_EQ(Hero()->CapacityText(), "3/" + std::to_string(hero.BagCapacity()));
  EventManager::Instance().EmitEvent(EventEnum::Character_Move, glm::vec2(0.0f));
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(level->rubbishComponentList.size(), static_cast<std::size_t>(LevelComponent::RUBBISHCOUNT));

  TrashCanComponent* can = level->node()->GetComponentInChildren<TrashCanComponent>();
  ASSERT_NE(can, nullptr);
  const double gold = PlayerInfo::PlayerManager::Instance().Gold();
  for (int frame = 0; frame < 60 * 20 && hero.BagRubbishCount() > 0; ++frame) SteerTowards(can->node()->position());
  EXPECT_EQ(hero.BagRubbishCount(), 0);
  EXPECT_DOUBLE_EQ(PlayerInfo::PlayerManager::Instance().Gold() - gold,
                   3 * WorldManager::Instance().GetWorldInfoByID(1)->GetTrashCanHouse().GetConvertGold());
}

}  // namespace

// The can takes the whole bag whichever side the stick pushes the hero into it from, the camera's
// included, and also when the push meets the can off its middle and the hero slides along it.
TEST_F(RubbishRoadTest, TheCanEmptiesTheBagFromEverySide) {
  HeroInfo& hero = *WorldManager::Instance().ClientCharacter();
  LevelComponent* level = nullptr;
  for (LevelComponent* l : game.scene().FindComponents<LevelComponent>()) if (l->WorldID == 1) level = l;
  ASSERT_NE(level, nullptr);
  TrashCanComponent* can = level->node()->GetComponentInChildren<TrashCanComponent>();
  ASSERT_NE(can, nullptr);
  const glm::vec3 at = can->node()->position();
  struct Push {
    const char* name;
    glm::vec3 from;
    glm::vec2 stick;
  };
  const Push pushes[] = {
      {"camera side", {0, 0, -3}, {0, 1}},           {"far side", {0, 0, 3}, {0, -1}},
      {"left", {-3, 0, 0}, {1, 0}},                  {"right", {3, 0, 0}, {-1, 0}},
      {"camera side, off middle", {0.6f, 0, -3}, {0, 1}}, {"far side, off middle", {0.6f, 0, 3}, {0, -1}},
      {"left, off middle", {-3, 0, 0.6f}, {1, 0}},   {"right, off middle", {3, 0, 0.6f}, {-1, 0}},
  };
  for (const Push& push : pushes) {
    SCOPED_TRACE(push.name);
    while (hero.BagRubbishCount() < 8) hero.GetRubbish(1);
    ASSERT_TRUE(Hero()->Agent()->Warp(at + push.from));
    Frame();
    for (int f = 0; f < 60 * 4 && hero.BagRubbishCount() > 0; ++f) {
      EventManager::Instance().EmitEvent(EventEnum::Character_Move, push.stick);
      Frame();
    }
    EXPECT_EQ(hero.BagRubbishCount(), 0);
    while (hero.BagRubbishCount() > 0) {
      int id = 0;
      hero.ConvertRubbish(id);
    }
    EventManager::Instance().EmitEvent(EventEnum::Character_Move, glm::vec2(0.0f));
    for (int i = 0; i < 30; ++i) Frame();
  }
}

// Pushed into a tree or a lamp post, square on or off its middle, the hero slides round it and goes
// on the way the stick points instead of stopping dead at it.
TEST_F(RubbishRoadTest, TheHeroGoesRoundTreesAndLampPosts) {
  struct Obstacle {
    const char* name;
    glm::vec3 at;
  };
  const Obstacle obstacles[] = {{"tree", {6, 0, -9}}, {"pine", {-6, 0, -9}}, {"lamp post", {3, 0, -3}}};
  const glm::vec2 sticks[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
  // The obstacles must be where the cases say: walking on open ground passes the check as well.
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(&game.scene());
  ASSERT_NE(world, nullptr);
  for (const Obstacle& o : obstacles) {
    const auto hit = world->Raycast(o.at + glm::vec3(0, 20, 0), {0, -1, 0}, 40.0f, engine::kAllLayers, false);
    ASSERT_TRUE(hit && hit->point.y > 0.3f) << "nothing stands at the " << o.name;
  }
  for (const Obstacle& o : obstacles)
    for (float off : {0.0f, 0.15f, 0.3f, 0.5f})
      for (glm::vec2 stick : sticks) {
        SCOPED_TRACE(std::string(o.name) + " off " + std::to_string(off) + " stick " + std::to_string(stick.x) +
                     "," + std::to_string(stick.y));
        const glm::vec3 push(stick.x, 0, stick.y);
        const glm::vec3 from = o.at - push * 2.5f + glm::vec3(stick.y, 0, stick.x) * off;
        ASSERT_TRUE(Hero()->Agent()->Warp(from));
        Frame();
        for (int f = 0; f < 180; ++f) {
          EventManager::Instance().EmitEvent(EventEnum::Character_Move, stick);
          Frame();
        }
        // Three seconds of walking: well past the obstacle, whatever the detour round it cost.
        EXPECT_GT(glm::dot(Hero()->node()->position() - from, push), 3.0f * Hero()->Speed() - 1.5f);
        EventManager::Instance().EmitEvent(EventEnum::Character_Move, glm::vec2(0.0f));
        Frame();
      }
}

// A trash-can house that levels up while the hero sells swaps the can under him for a bigger one
// from another pool: the rest of the bag goes into the new can and is paid, none into the old one.
TEST_F(RubbishRoadTest, TheBagGoesOnIntoTheNewCanWhenTheHouseLevelsUpMidSale) {
  HeroInfo& hero = *WorldManager::Instance().ClientCharacter();
  LevelComponent* level = nullptr;
  for (LevelComponent* l : game.scene().FindComponents<LevelComponent>()) if (l->WorldID == 1) level = l;
  ASSERT_NE(level, nullptr);
  TrashCanComponent* oldCan = level->GetTrashCan();
  ASSERT_NE(oldCan, nullptr);
  TrashCanHouse& house = WorldManager::Instance().GetWorldInfoByID(1)->GetTrashCanHouse();
  house.StartUnlock();
  Frame();
  while (hero.BagRubbishCount() < 8) hero.GetRubbish(1);
  ASSERT_TRUE(Hero()->Agent()->Warp(oldCan->node()->position() + glm::vec3(0, 0, -3)));
  Frame();
  for (int f = 0; f < 60 * 3 && hero.BagRubbishCount() > 5; ++f) {
    EventManager::Instance().EmitEvent(EventEnum::Character_Move, glm::vec2(0, 1));
    Frame();
  }
  ASSERT_EQ(hero.BagRubbishCount(), 5);
  ASSERT_TRUE(house.LevelUp(true));
  const double gold = PlayerInfo::PlayerManager::Instance().Gold();
  for (int f = 0; f < 60 * 3 && hero.BagRubbishCount() > 0; ++f) {
    EventManager::Instance().EmitEvent(EventEnum::Character_Move, glm::vec2(0, 1));
    Frame();
  }
  EXPECT_NE(level->GetTrashCan(), oldCan);
  EXPECT_EQ(hero.BagRubbishCount(), 0);
  // Standing at the can, the hero's label hangs where its price is: the price has stepped back.
  auto* price = level->GetTrashCan()->cost->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(price, nullptr);
  EXPECT_LT(price->alpha(), 0.5f);
  EXPECT_DOUBLE_EQ(PlayerInfo::PlayerManager::Instance().Gold() - gold, 5 * house.GetConvertGold());
}

// A piece the hero's body covers on the screen is taken: walking past it with its middle as far
// from his as his shoulder and a bit more (0.62 m to the side), it goes into the bag.
TEST_F(RubbishRoadTest, APieceBesideTheHerosFeetIsTaken) {
  HeroInfo& hero = *WorldManager::Instance().ClientCharacter();
  LevelComponent* level = nullptr;
  for (LevelComponent* l : game.scene().FindComponents<LevelComponent>()) if (l->WorldID == 1) level = l;
  ASSERT_NE(level, nullptr);
  RubbishComponent* piece = level->rubbishComponentList.front();
  const glm::vec3 at = piece->node()->position();
  // Across the lawn beside it, from 2 m before to 2 m past.
  ASSERT_TRUE(Hero()->Agent()->Warp(at + glm::vec3(-2.0f, 0, 0.62f)));
  Frame();
  const int before = hero.BagRubbishCount();
  for (int f = 0; f < 120 && Hero()->node()->position().x < at.x + 2.0f; ++f) {
    EventManager::Instance().EmitEvent(EventEnum::Character_Move, glm::vec2(1, 0));
    Frame();
  }
  EXPECT_GT(hero.BagRubbishCount(), before);
  EXPECT_EQ(std::count(level->rubbishComponentList.begin(), level->rubbishComponentList.end(), piece), 0);
}
