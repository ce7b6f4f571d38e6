#include "boot/GameManager.h"

#include <clocale>
#include <locale>

#include "boot/GameStateMgr.h"
#include "core/CoDelegator.h"
#include "core/save/LocalSave.h"
#include "core/ads/AdManager.h"
#include "core/sound/SoundManager.h"
#include "gameplay/common/RewardAdGate.h"
#include "model/time/RewardClock.h"
#include "platform/loop.h"
#include "platform/navigation.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "presentation/input/TouchScreen.h"
#include "presentation/resolution/ResolutionManager.h"

namespace K537_Game {

TIDY_REGISTER_COMPONENT(GameManager)

void GameManager::Awake() {
  SingletonMonoBehavior<GameManager>::Awake();
  if (IsDestroyPending() || node()->IsDestroyPending()) return;  // a duplicate on its way out
  isTheManager = true;
  // Every number the game formats or parses uses a point as the decimal separator.
  std::setlocale(LC_NUMERIC, "C");
  std::locale::global(std::locale::classic());
  node()->GetOrAddComponent<CoDelegator>();
  node()->GetOrAddComponent<SoundManager>();
  node()->GetOrAddComponent<TouchScreen>();
  node()->GetOrAddComponent<AdManager>();
}

void GameManager::Start() {
  // At the first frame, when the window (if any) has given the screen its size: the manager logs
  // the size it starts from, measures the frame rate and serves it to the debug overlay.
  node()->GetOrAddComponent<ResolutionManager>();
  GameStateMgr::Instance().SwitchState(GameState::Loading);
}

void GameManager::Update() {
  GameStateMgr& states = GameStateMgr::Instance();
  const BootSteps& steps = states.Steps();
  if (states.CurState() == GameState::Battle)
    for (const BootAction& a : steps.battleFrame) a.run();
  for (const BootAction& a : steps.everyFrame) a.run();
}

void GameManager::OnApplicationPause(bool paused) {
  if (paused) {
    Log("切换后台");
    PauseGame();
    EventManager::Instance().EmitEvent(EventEnum::SwitchBackground);
    // A phone may end a hidden app without a word: what the player did reaches the save now, the
    // moment of leaving included, not at the end of a frame that may never come.
    LocalSave::Instance().OnUpdate();
    engine::PrefsStore::Instance().Commit();
  } else {
    Log("切换前台");
    RecoverGame();
    // A return is a start for the rewards' clock: a clock moved while away is caught before the
    // offline earnings are counted, and the time away counts as no time run.
    if (GameStateMgr::Instance().CurState() == GameState::Battle) RewardClock::Instance().ReturnFromBackground();
    EventManager::Instance().EmitEvent(EventEnum::SwitchForeground);
  }
}

void GameManager::OnDestroy() {
  // The advertisement seams the boot wired lead to this game's managers; they go with it, so code
  // that outlives the game (the next one a test boots) never reaches a manager that is gone.
  if (isTheManager) {
    RewardAdGate::Register(nullptr);
    AdManager::SetNoAdBuffCheck(nullptr);
  }
  SingletonMonoBehavior<GameManager>::OnDestroy();
}

void GameManager::PauseGame() {
  isPause = true;
  engine::Time::SetTimeScale(0);
}

void GameManager::RecoverGame() {
  isPause = false;
  engine::Time::SetTimeScale(1);
}

void GameManager::RefreshNavMeshSurface() {
  auto* surface = node()->GetComponent<engine::NavMeshSurface>();
  if (!surface) {
    ErrLog("RefreshNavMeshSurface: no navigation-mesh surface on the GameManager object");
    return;
  }
  surface->BuildNavMesh();
}

}  // namespace K537_Game
