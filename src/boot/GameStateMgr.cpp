/*
 * Walks the boot from one state to the next and runs the wired action lists on the way. Loading
 * shows its form and starts a routine; when that routine resumes, it loads the config and enters
 * InitManger. From there each SwitchState call makes the next one before it returns, so the
 * managers, the assets and the battle step all run in one nested chain, with no frame between
 * them.
 */
#include "boot/GameStateMgr.h"

#include "boot/SceneUIManager.h"
#include "core/CoDelegator.h"
#include "core/IFormService.h"
#include "core/text/TextFormat.h"

namespace K537_Game {

// The new state is stored before the event goes out, because listeners read CurState() while they
// handle it, as GameApp's state walk does.
void GameStateMgr::SetCurState(GameState state) {
  if (curState == state) return;
  curState = state;
  EventManager::Instance().EmitEvent(EventEnum::GameStateChange);
}

void GameStateMgr::SwitchState(GameState state) {
  if (state == curState) Log(TextFormat::Format("当前游戏状态state:{0}已经是这个状态不需要替换", state));
  preState = curState;
  SetCurState(state);
  switch (curState) {
    case GameState::None:
      break;
    case GameState::Loading:
      sw.Restart();
      SceneUIManager::Instance().SwitchSceneType(SceneType::Loading);
      // Needs a live CoDelegator, which GameManager attaches in Awake; without one no routine
      // starts and the boot stays in Loading.
      CoDelegator::StartRoutine(LoadSynConfig(), "LoadSynConfig");
      break;
    case GameState::InitManger:
      InitManager();
      // The enum's numeric order carries the boot here: InitManger is 2, so 2 + 1 gives LoadAsset.
      SwitchState(GameState(int(CurState()) + 1));
      break;
    case GameState::LoadAsset:
      LoadAsset();
      SwitchState(GameState(int(CurState()) + 1));
      break;
    case GameState::Login:
      SwitchState(GameState::Main);
      break;
    case GameState::Main:
      SwitchState(GameState::Battle);
      break;
    case GameState::Battle:
      LoadBattleScene();
      break;
    default:
      ErrLog(TextFormat::Format("位置状态:{0} 没有被使用", curState));
      break;
  }
}

engine::Routine GameStateMgr::LoadSynConfig() {
  co_await engine::WaitSeconds{0.1f};
  if (steps_.loadConfig) steps_.loadConfig();
  SwitchState(GameState::InitManger);
}

void GameStateMgr::RunActions(const std::vector<BootAction>& actions) {
  for (const BootAction& a : actions) {
    // Logged before the run, so the last name in the log is the action that was under way.
    Log(a.name);
    a.run();
  }
}

void GameStateMgr::InitManager() {
  Log("初始化管理器");
  RunActions(steps_.initManager);
}

void GameStateMgr::LoadAsset() {
  Log("加载资源");
  RunActions(steps_.loadAsset);
}

void GameStateMgr::LoadBattleScene() {
  Log("切换到战斗场景");
  SceneUIManager::Instance().SwitchSceneType(SceneType::Battle);
  RunActions(steps_.battle);
  // Stopped after the battle actions, so the time includes the routine's wait and every step since
  // Loading.
  sw.Stop();
  bootSeconds_ = sw.Elapsed();
  Log(TextFormat::Format("总共耗时:{0}s", bootSeconds_));
}

void GameStateMgr::ShowUIOffice(std::int64_t endSecTime) {
  if (IFormService* forms = IFormService::Current())
    forms->ShowForm("UIOffline", {std::any(endSecTime)});
  else
    WarnLog("UIOffline: no form manager in this build; offline earnings are not shown");
}

}  // namespace K537_Game
