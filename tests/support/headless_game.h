#pragma once
// The whole game booted headless on a fresh save in a temporary folder, as the executable boots it.
// Each instance starts from a clean process state (singletons, game time) and removes its save after.
//
//   HeadlessGame game("Scenes/Town");
//   game.Start();
//   game.Frames(12);   // the loading wait, the nested boot, the first frames in play
#include <cstdint>
#include <memory>
#include <string>

#include "boot/GameApp.h"
#include "platform/headless.h"

class HeadlessGame {
 public:
  explicit HeadlessGame(std::string scenePath = "Scenes/Town", std::uint64_t seed = 1);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // Options may be changed until Start().
  K537_Game::GameOptions options;
  engine::HeadlessBackend backend{1.0 / 60};

  void Start();
  void Stop() { app_.reset(); }  // the game ends as a clean quit does; the save stays until destruction
  const std::string& savePath() const { return save_; }
  void Frames(int n);
  void Frame() { Frames(1); }
  K537_Game::GameApp& app() { return *app_; }
  engine::Scene& scene() const { return app_->scene(); }

 private:
  std::string save_;
  std::unique_ptr<K537_Game::GameApp> app_;
};
