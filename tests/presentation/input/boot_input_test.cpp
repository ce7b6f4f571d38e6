/*
 * Boots the real game on the headless backend and checks that the touch reader is wired into it.
 * The game runs its own loop and scene, so the inherited loop stays unused and frames are stepped
 * by hand. The save is a temporary file that goes away with the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "InputFixture.h"
#include "boot/GameApp.h"
#include "boot/GameManager.h"
#include "boot/GameStateMgr.h"
#include "presentation/input/TouchScreen.h"
#include "support/log_capture.h"

namespace {

class BootInputTest : public InputFixture {
 protected:
  BootInputTest() {
    // The process id keeps test processes running side by side from sharing a save.
    save = std::filesystem::temp_directory_path() / ("tidy_input_" + std::to_string(::getpid()) + ".sqlite3");
    options.savePath = save.string();
    game = std::make_unique<K537_Game::GameApp>(options, &backend);
  }
  ~BootInputTest() override {
    // The game is destroyed before its save is deleted, and before the base destructor resets the
    // singletons.
    game.reset();
    for (auto ext : {"", "-wal", "-shm"}) std::filesystem::remove(save.string() + ext);
  }
  // Pumps first, so each step sees the input of its own frame.
  void GameFrames(int n) {
    for (int i = 0; i < n; ++i) {
      backend.PumpEvents();
      game->loop().Step(backend.fixedDelta());
    }
  }
  LogCapture logs;
  std::filesystem::path save;
  K537_Game::GameOptions options;
  std::unique_ptr<K537_Game::GameApp> game;
};

TEST_F(BootInputTest, TheTouchReaderSitsOnTheGameManagerAndItsIdleTimerRunsInPlay) {
  GameFrames(1);
  K537_Game::GameManager* gm = K537_Game::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  std::vector<std::string> names;
  for (const auto& c : gm->node()->components()) {
    if (auto* b = dynamic_cast<BaseMonBehaviour*>(c.get())) names.emplace_back(b->FullTypeName());
  }
  const std::vector<std::string> order{"K537_Game.GameManager", "CoDelegator", "SoundManager", "TouchScreen"};
  // Guards the slice below, which would run past the end of a shorter list.
  ASSERT_GE(names.size(), order.size());
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4), order);
  EXPECT_EQ(TouchScreen::Instance(), gm->node()->GetComponent<TouchScreen>());

  EXPECT_FLOAT_EQ(TouchScreen::Instance()->NoTouchTime(), 0.0f) << "no idle time counted while loading";
  GameFrames(20);
  ASSERT_EQ(K537_Game::GameStateMgr::Instance().CurState(), K537_Game::GameState::Battle);
  EXPECT_GT(TouchScreen::Instance()->NoTouchTime(), 0.0f);
}

}  // namespace
