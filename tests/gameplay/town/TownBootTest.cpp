// The whole game booted headless on the town scene, as a player starts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "boot/GameApp.h"
#include "boot/GameStateMgr.h"
#include "core/SingletonRegistry.h"
#include "gameplay/level/LevelComponent.h"
#include "gameplay/level/LoadComponent.h"
#include "gameplay/level/WalkGroundComponent.h"
#include "gameplay/rubbish/RubbishComponent.h"
#include "gameplay/unlock/UnlockComponent.h"
#include "gameplay/hero/HumanComponent.h"
#include "model/world/WorldManager.h"
#include "platform/camera.h"
#include "platform/headless.h"
#include "platform/resources.h"
#include "support/log_capture.h"
#include "support/test_assets.h"

using namespace K537_Game;

namespace {

class TownBootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllSingletonsForTests();
    engine::Time::ResetForTests();
    engine::Resources::SetRoot(TestAssetsDir());
    engine::Resources::ClearCache();
    save = std::filesystem::temp_directory_path() / ("tidy_town_" + std::to_string(::getpid()) + ".sqlite3");
    options.savePath = save.string();
    options.scenePath = "Scenes/Town";
    options.seed = 11;
  }
  void TearDown() override {
    game.reset();
    ResetAllSingletonsForTests();
    for (auto ext : {"", "-wal", "-shm"}) std::filesystem::remove(save.string() + ext);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game->loop().Step(backend.fixedDelta());
  }
  LevelComponent* Level(int worldID) {
    for (LevelComponent* level : game->scene().FindComponents<LevelComponent>(true))
      if (level->WorldID == worldID) return level;
    return nullptr;
  }

  engine::HeadlessBackend backend{1.0 / 60};
  GameOptions options;
  std::filesystem::path save;
  std::unique_ptr<GameApp> game;
};

TEST_F(TownBootTest, LoadsWithoutErrorsAndStocksTheFirstWorldOnly) {
  LogCapture logs;
  game = std::make_unique<GameApp>(options, &backend);
  Frames(12);  // the loading wait, the nested boot, then the levels' first frames
  ASSERT_EQ(GameStateMgr::Instance().CurState(), GameState::Battle);
  for (const auto& [level, line] : logs.lines()) EXPECT_NE(level, engine::log::Level::Error) << line;

  ASSERT_EQ(game->scene().FindComponents<LoadComponent>(true).size(), 1u);
  for (int id = 1; id <= 3; ++id) {
    LevelComponent* level = Level(id);
    ASSERT_NE(level, nullptr) << "world " << id;
    EXPECT_EQ(level->Data(), WorldManager::Instance().GetWorldInfoByID(id));
    EXPECT_EQ(level->walkGroundComponents.size(), 100u) << "world " << id;
    EXPECT_EQ(level->baseNode->activeSelf(), id == 1);
  }
  LevelComponent* first = Level(1);
  ASSERT_EQ(first->rubbishComponentList.size(), 100u);
  EXPECT_TRUE(Level(2)->rubbishComponentList.empty());
  EXPECT_TRUE(Level(3)->rubbishComponentList.empty());
  for (RubbishComponent* piece : first->rubbishComponentList) {
    ASSERT_TRUE(piece->node()->activeInHierarchy());
    auto* patch = piece->node()->parent()->GetComponent<WalkGroundComponent>();
    ASSERT_NE(patch, nullptr);
    EXPECT_EQ(patch->worldID, 1);
    EXPECT_TRUE(patch->CanCreateRubbish);
    // Pad ground waits for what it pays for; the house footprints never get any.
    EXPECT_EQ(patch->unlockType, UnlockType::None) << patch->node()->Path();
    EXPECT_EQ(piece->RubbishState(), RubbishState::BeCollect);
  }
}

TEST_F(TownBootTest, TheMainCameraLooksAtTheHeroFromTheRig) {
  game = std::make_unique<GameApp>(options, &backend);
  Frames(120);  // the rig eases in behind the hero once it stands at its birth point
  auto* hero = game->scene().FindComponent<HumanComponent>();
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(camera, nullptr);
  // The hero sits on the camera's line of sight, whatever spot the town puts it on.
  glm::vec3 toHero = hero->node()->position() - camera->node()->position();
  float along = glm::dot(toHero, camera->node()->forward());
  EXPECT_GT(along, 5.0f);
  EXPECT_LT(glm::length(toHero - camera->node()->forward() * along), 0.5f);
}

// Every pad's price reads the right way up from the play camera, the pads laid along a border too.
TEST_F(TownBootTest, EveryPadsPriceFacesTheCamerasHeading) {
  game = std::make_unique<GameApp>(options, &backend);
  Frames(12);
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  const glm::vec3 right = camera->node()->right();
  int pads = 0;
  for (UnlockComponent* pad : game->scene().FindComponents<UnlockComponent>(true)) {
    engine::Node* cost = pad->node()->Find(UnlockComponent::kCostPath);
    ASSERT_NE(cost, nullptr) << pad->node()->Path();
    // The text runs along its node's x: along the screen's right.
    EXPECT_GT(glm::dot(cost->right(), right), 0.99f) << pad->node()->Path();
    ++pads;
  }
  EXPECT_GE(pads, 4);
}

}  // namespace
