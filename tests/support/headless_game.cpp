/*
 * Builds, steps and tears down a complete game for tests. Construction only prepares global state
 * and options, Start boots the game from them, and Frames then advances its loop by the backend's
 * fixed step.
 */
#include "support/headless_game.h"

#include <atomic>
#include <filesystem>
#include <unistd.h>

#include "core/SingletonRegistry.h"
#include "model/scene/IModelScene.h"
#include "platform/loop.h"
#include "platform/resources.h"
#include "support/test_assets.h"

HeadlessGame::HeadlessGame(std::string scenePath, std::uint64_t seed) {
  ResetAllSingletonsForTests();
  engine::Time::ResetForTests();
  engine::Resources::SetRoot(TestAssetsDir());
  // Together with the process id, the counter gives each instance its own save, even with several
  // in one process.
  static std::atomic<int> counter{0};
  save_ = (std::filesystem::temp_directory_path() /
           ("tidy_game_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + ".sqlite3"))
              .string();
  options.savePath = save_;
  options.scenePath = std::move(scenePath);
  options.seed = seed;
}

HeadlessGame::~HeadlessGame() {
  // The game goes first, while the singletons it uses still exist and before its save is deleted.
  app_.reset();
  // The gameplay registers its scene services with the model while it boots; they go with the game.
  K537_Game::IModelScene::Register(nullptr);
  ResetAllSingletonsForTests();
  for (auto ext : {"", "-wal", "-shm"}) std::filesystem::remove(save_ + ext);
}

void HeadlessGame::Start() { app_ = std::make_unique<K537_Game::GameApp>(options, &backend); }

// Needs a started game, as there is no loop before Start or after Stop.
void HeadlessGame::Frames(int n) {
  for (int i = 0; i < n; ++i) app_->loop().Step(backend.fixedDelta());
}
