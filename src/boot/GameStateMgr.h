#pragma once
// The boot state machine: Loading -> InitManger -> LoadAsset -> Login -> Main -> Battle.
// Battle is final. Every change of state emits GameStateChange (no arguments).
#include <cstdint>

#include "boot/BootSteps.h"
#include "boot/GameState.h"
#include "core/Singleton.h"
#include "extras/offline/IOfflineInterface.h"
#include "platform/clock.h"
#include "platform/loop.h"

namespace K537_Game {

class GameStateMgr : public Singleton<GameStateMgr>, public Offline::IOfflineInterface {
  TIDY_TYPE_NAME("K537_Game.GameStateMgr")

 public:
  GameState CurState() const { return curState; }
  GameState PreState() const { return preState; }

  // The only way to change state; re-entrant (each nested call overwrites preState).
  void SwitchState(GameState state);

  // The loading state's routine: waits 0.1 s of game time so the loading form is drawn first.
  engine::Routine LoadSynConfig();

  // Opens UIOffline with one argument: the offline seconds as a 64-bit integer.
  void ShowUIOffice(std::int64_t endSecTime) override;
  void AddGmInfo() {}

  // What the steps do; the boot wiring by default, a fixture's steps in tests.
  void SetSteps(BootSteps steps) { steps_ = std::move(steps); }
  const BootSteps& Steps() const { return steps_; }
  // Seconds from the start of Loading to the end of the battle step (0 until the boot ends).
  double BootSeconds() const { return bootSeconds_; }

 private:
  void SetCurState(GameState state);
  void InitManager();
  void LoadAsset();
  void LoadBattleScene();
  void RunActions(const std::vector<BootAction>& actions);

  GameState curState = GameState::None;
  GameState preState = GameState::None;
  engine::Stopwatch sw;
  double bootSeconds_ = 0;
  BootSteps steps_;
};

}  // namespace K537_Game
