#pragma once
// The one persistent scene component the first scene holds. It prepares the process, attaches the
// always-present components to its own object, starts the boot, runs the framework's per-frame work,
// and turns the app's background/foreground notifications into a pause of game time and two events.
#include "core/SingletonMonoBehavior.h"

namespace K537_Game {

class GameManager : public SingletonMonoBehavior<GameManager> {
  TIDY_COMPONENT("GameManager")
  TIDY_TYPE_NAME("K537_Game.GameManager")

 public:
  static inline bool isPause = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  // Rebuilds the navigation mesh of the surface on this object from the current scene geometry.
  void RefreshNavMeshSurface();
  static void PauseGame();
  static void RecoverGame();

 private:
  // This is the game's manager, not a duplicate on its way out.
  bool isTheManager = false;
};

}  // namespace K537_Game
