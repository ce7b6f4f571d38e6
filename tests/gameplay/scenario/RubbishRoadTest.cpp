// The road of one piece of rubbish, played through the whole game booted headless in the town: the
// stick steers the hero into a piece, the piece goes into the bag, the hero walks into the trash can
// and the wallet fills.
#include <gtest/gtest.h>

#include "boot/GameStateMgr.h"
#include "core/events/EventManager.h"
#include "gameplay/hero/HumanComponent.h"
#include "gameplay/level/LevelComponent.h"
#include "gameplay/rubbish/RubbishComponent.h"
#include "gameplay/trashcan/TrashCanComponent.h"
#include "model/player/PlayerManager.h"
#include "model/world/WorldManager.h"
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
