#include "boot/GameApp.h"

#include <cmath>
#include <filesystem>

#include "boot/GameManager.h"
#include "boot/GameStateMgr.h"
#include "core/events/EventManager.h"
#include "core/save/LocalSave.h"
#include "platform/analytics.h"
#include "platform/clock.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/navigation.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/tween.h"
#include "ui/form/UI.h"

namespace K537_Game {

GameApp::GameApp(const GameOptions& options, engine::Backend* backend) {
  if (!options.logFile.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(options.logFile).parent_path(), ec);
    engine::log::SetLogFile(options.logFile);
  }
  if (!options.assetsDir.empty()) engine::Resources::SetRoot(options.assetsDir);
  if (options.seed) engine::Random::Seed(*options.seed);
  if (options.clockOffsetSeconds) engine::Clock::SetOffsetSeconds(*options.clockOffsetSeconds);
  if (options.clockFollowsFrames) {
    // Pinned before the store opens: the save's first reads (the last-seen moment, the offline time)
    // already see the run's clock.
    clockFollows_ = true;
    clockBefore_ = engine::Clock::FixedTicks();
    engine::Clock::SetFixedTicks(engine::Clock::BaseTicks());
  }
  if (!options.analyticsFile.empty()) engine::Analytics::SetFilePath(options.analyticsFile);
  engine::PrefsStore& store = engine::PrefsStore::Instance();
  store.Open(options.savePath.empty() ? engine::PrefsStore::DefaultPath() : options.savePath);
  if (store.InUse()) {
    saveInUse_ = true;
    return;
  }

  scene_ = std::make_unique<engine::Scene>();
  loop_ = std::make_unique<engine::FrameLoop>(*scene_, backend);
  if (clockFollows_) {
    // The first hook of the frame: everything after it in the frame reads the moment this frame is.
    const std::int64_t startTicks = *engine::Clock::FixedTicks();
    const double startSeconds = engine::Time::unscaledTime();
    loop_->AddPhaseHook(engine::Phase::Input, [startTicks, startSeconds] {
      const double elapsed = engine::Time::unscaledTime() - startSeconds;
      engine::Clock::SetFixedTicks(startTicks + std::llround(elapsed * double(engine::Clock::kTicksPerSecond)));
    });
  }
  physics_ = engine::PhysicsWorld::Install(*loop_);
  engine::Tweens::Install(*loop_);
  engine::Audio::Install(*loop_);
  loop_->AddPhaseHook(engine::Phase::Commit, [] { engine::PrefsStore::Instance().Commit(); });

  onStateChange_ = [this] { stateWalk_.push_back(GameStateMgr::Instance().CurState()); };
  EventManager::Instance().RegisterEvent(EventEnum::GameStateChange, onStateChange_);

  GameStateMgr::Instance().SetSteps(MakeBootSteps());
  // The first scene holds the GameManager object; its Start begins the boot in the first frame.
  if (!options.scenePath.empty() && !SceneExists(options.scenePath)) {
    // A mistyped name is not a game to run: the caller says which scenes there are and stops.
    std::string names;
    for (const std::string& path : engine::Resources::List("Scenes"))
      names += (names.empty() ? "" : ", ") + path.substr(path.find('/') + 1);
    engine::log::Error("GameApp: there is no scene " + options.scenePath + "; the scenes are: " + names);
    sceneMissing_ = true;
    return;
  }
  if (!options.scenePath.empty() && !engine::Resources::LoadScene(options.scenePath, *scene_))
    engine::log::Error("GameApp: cannot load the scene " + options.scenePath + "; the game runs on an empty one");
  if (!options.bootGame) return;
  // It also carries the navigation-mesh surface that RefreshNavMeshSurface rebuilds.
  engine::Node* managerObject = scene_->CreateNode("GameManager");
  managerObject->AddComponent<engine::NavMeshSurface>();
  managerObject->AddComponent<GameManager>();
  // The form manager: the scene's own when it has one; it is the service the boot opens forms with.
  UI::Instance();
}

bool GameApp::SceneExists(const std::string& scenePath) {
  const std::optional<std::string> file = engine::Resources::FilePath(scenePath, ".json");
  std::error_code ec;
  return file && std::filesystem::is_regular_file(*file, ec);
}

GameApp::~GameApp() {
  if (saveInUse_) {
    engine::PrefsStore::Instance().Close();
    if (clockFollows_) engine::Clock::SetFixedTicks(clockBefore_);
    return;
  }
  EventManager::Instance().UnRegisterEvent(EventEnum::GameStateChange, onStateChange_);
  // Components still see a living loop and physics world while the scene unwinds; the world's hook
  // leaves the loop before the loop goes.
  scene_.reset();
  physics_.reset();
  loop_.reset();
  // Whatever changed after the last frame's flush (the frame a quit ended, the scene unwinding).
  LocalSave::Instance().OnUpdate();
  engine::PrefsStore::Instance().Close();
  if (clockFollows_) engine::Clock::SetFixedTicks(clockBefore_);
}

}  // namespace K537_Game
