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
#include "gameplay/house/OpenUIComponent.h"
#include "platform/physics.h"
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


// Trees, bushes, benches and lamps keep off every pad and every house's mat, and a little way round
// them: the guide line ends there, and a prop on the way sends the hero round it or hides the price.
TEST_F(TownBootTest, NoPropStandsOnAPadOrAHousesMat) {
  game = std::make_unique<GameApp>(options, &backend);
  Frames(12);
  struct Footprint {
    const engine::Node* node;
    glm::vec2 half;
  };
  std::vector<Footprint> goals;
  for (UnlockComponent* pad : game->scene().FindComponents<UnlockComponent>(true))
    if (engine::Node* frame = pad->node()->Find("lock_bg/Frame"))
      goals.push_back({frame, 0.5f * glm::vec2(frame->lossyScale().x, frame->lossyScale().z)});
  for (OpenUIComponent* mat : game->scene().FindComponents<OpenUIComponent>(true))
    if (auto* box = mat->node()->GetComponent<engine::BoxCollider>())
      goals.push_back({mat->node(), 0.5f * glm::vec2(box->size.get().x, box->size.get().z)});
  ASSERT_GE(goals.size(), 8u);
  constexpr float kClearance = 0.8f;  // a prop's own half width and a step beside it
  int props = 0;
  for (LevelComponent* level : game->scene().FindComponents<LevelComponent>(true)) {
    engine::Node* decor = level->node()->Find("Base/Decor");
    ASSERT_NE(decor, nullptr) << level->node()->Path();
    for (std::size_t i = 0; i < decor->childCount(); ++i) {
      const engine::Node* prop = decor->child(i);
      if (prop->name().rfind("Fence", 0) == 0) continue;  // the fences are the town's edge
      ++props;
      for (const Footprint& goal : goals) {
        const glm::vec3 local = glm::inverse(goal.node->rotation()) * (prop->position() - goal.node->position());
        const bool on = std::abs(local.x) < goal.half.x + kClearance && std::abs(local.z) < goal.half.y + kClearance;
        EXPECT_FALSE(on) << prop->Path() << " stands on " << goal.node->Path();
      }
    }
  }
  EXPECT_GT(props, 10);
}

}  // namespace
