#pragma once
// The composition of one running game: the save store, the scene with its GameManager object, the
// frame loop and the engine services on it. The executable and the scenario tests both start the
// game through this, so what a test boots is what a player runs.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boot/BootSteps.h"
#include "boot/GameState.h"
#include "core/events/EventAction.h"
#include "platform/loop.h"
#include "platform/physics.h"

namespace K537_Game {

struct GameOptions {
  std::string savePath;                 // empty: the player's data folder
  std::string assetsDir;                // empty: found beside the executable
  std::optional<std::uint64_t> seed;    // replayable runs
  std::optional<double> clockOffsetSeconds;
  std::string logFile;                  // empty: no log file
  std::string analyticsFile;            // empty: the analytics stand-in's default (the data folder)
  // The scene asset laid out around the GameManager object; empty: none.
  std::string scenePath = "Scenes/Town";
  // Off: the scene is shown as it stands (a demo scene such as the cutter's), without the game's boot,
  // its town and its screens.
  bool bootGame = true;
  // On (a headless run): the wall clock is the start moment plus the frame time elapsed, so buffs,
  // rentals, daily resets, offline time and the analytics' stamps keep pace with a run that steps
  // faster than real time. Off (a drawn run): the real clock.
  bool clockFollowsFrames = false;
};

class GameApp {
 public:
  // Opens the store and builds the scene; the boot starts with the first frame. When another running
  // game holds the save nothing is built: SaveInUse() says so and the game must not run.
  GameApp(const GameOptions& options, engine::Backend* backend);
  ~GameApp();  // writes the last changes, commits and closes the store

  bool SaveInUse() const { return saveInUse_; }
  // The scene asked for has no file (the log lists the scenes there are): the game must not run.
  bool SceneMissing() const { return sceneMissing_; }

  engine::Scene& scene() { return *scene_; }
  engine::FrameLoop& loop() { return *loop_; }
  // States entered since start, in order (for the command line's summary and for tests).
  const std::vector<GameState>& stateWalk() const { return stateWalk_; }

 private:
  std::unique_ptr<engine::Scene> scene_;
  std::unique_ptr<engine::FrameLoop> loop_;
  std::unique_ptr<engine::PhysicsWorld> physics_;
  std::vector<GameState> stateWalk_;
  bool saveInUse_ = false;
  bool sceneMissing_ = false;
  static bool SceneExists(const std::string& scenePath);
  EventAction<> onStateChange_;
  // What the clock was pinned to before a run that follows its frames (restored when it ends).
  std::optional<std::int64_t> clockBefore_;
  bool clockFollows_ = false;
};

}  // namespace K537_Game
