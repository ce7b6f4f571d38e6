// Which manager each boot step calls, in the order the boot requires. The model singletons read their
// saved values in their constructors, and the managers that receive the world manager rely on its
// worlds existing, so the order of these lists is part of the game's behaviour.
#include "boot/BootSteps.h"
#include "boot/GameManager.h"
#include "boot/GameStateMgr.h"
#include "boot/WorkerPreviewSource.h"
#include "core/ads/AdManager.h"
#include "core/config/ConfigManager.h"
#include "core/config/General.h"
#include "core/device/SystemManager.h"
#include "core/pool/NodePoolManager.h"
#include "core/save/LocalSave.h"
#include "core/save/SaveTransferManager.h"
#include "core/sound/SoundManager.h"
#include "core/timer/TimerManager.h"
#include "extras/fly/FlyCountdownGate.h"
#include "extras/fly/FlyGoldMgr.h"
#include "extras/offline/OffLineManager.h"
#include "extras/spin/SpinManager.h"
#include "extras/store/StoreManager.h"
#include "gameplay/common/GuideGate.h"
#include "gameplay/common/RewardAdGate.h"
#include "gameplay/config/GameGeneral.h"
#include "gameplay/hero/WorkerPrefabConfig.h"
#include "gameplay/rubbish/RubbishConfig.h"
#include "gameplay/rubbish/RubbishReach.h"
#include "gameplay/scene/ModelScene.h"
#include "gameplay/trashcan/TrashConfig.h"
#include "gameplay/worker/ItemPrefabConfig.h"
#include "goals/achievement/AchievementManager.h"
#include "goals/guide/GuideManager.h"
#include "goals/tasks/TaskManager.h"
#include "core/message/MessageSeam.h"
#include "model/buff/BuffManager.h"
#include "model/time/RewardClock.h"
#include "model/player/PlayerManager.h"
#include "model/world/WorldManager.h"
#include "platform/camera.h"
#include "platform/haptics.h"
#include "platform/scene.h"
#include "presentation/input/TouchScreen.h"

namespace K537_Game {

namespace {
constexpr std::string_view kSaveTroubleMessage = "Progress cannot be saved right now";
}  // namespace

BootSteps MakeBootSteps() {
  BootSteps steps;
  steps.loadConfig = [] { ConfigManager::Instance().LoadConfig(); };
  steps.battleFrame = {
      {"TouchScreen.IsStartTime", [] {
         if (TouchScreen* touch = TouchScreen::Instance()) touch->IsStartTime(true);
       }},
      {"FlyGoldMgr.OnUpdate", [] { FlyGold::FlyGoldMgr::Instance().OnUpdate(); }},
      {"GuideManager.OnUpdate", [] { GuideManager::Instance().OnUpdate(); }},
      {"AchievementManager.OnUpdate", [] { Achievement::AchievementManager::Instance().OnUpdate(); }},
      {"TaskManager.OnUpdate", [] { Task::TaskManager::Instance().OnUpdate(); }},
      // A player whose progress does not reach the disk must hear it (the log has the reason).
      {"LocalSave.TakeWriteTrouble", [] {
         if (!LocalSave::TakeWriteTrouble().empty()) MessageSeam::Show(kSaveTroubleMessage);
       }},
  };
  steps.everyFrame = {
      {"TimerManager.OnUpdate", [] { TimerManager::Instance().OnUpdate(); }},
      {"LocalSave.OnUpdate", [] { LocalSave::Instance().OnUpdate(); }},
  };
  steps.initManager = {
      {"BuffManager.Init",
       [] {
         using Buff::BuffType;
         Buff::BuffManager::Instance().Init({BuffType::Speed, BuffType::Boost, BuffType::NoAd, BuffType::Capacity});
       }},
      // Advertisements are skipped while the no-ads buff runs, and the gameplay's rewarded
      // advertisements go through the ads manager.
      {"AdManager.SetNoAdBuffCheck", [] {
         AdManager::SetNoAdBuffCheck([] { return Buff::BuffManager::Instance().CheckBuffIsActive(Buff::BuffType::NoAd); });
         RewardAdGate::Register([](std::string_view reason, bool showMessage, std::function<void()> onRewarded) {
           AdManager* ads = AdManager::Instance();
           const std::optional<AdWatchType> type = engine::EnumFromName<AdWatchType>(reason);
           if (!type) LogClass::WarnLog("unknown advertisement reason " + std::string(reason), AdManager::kFullTypeName);
           if (ads) ads->ShowRewardAd(type.value_or(AdWatchType::NoReward), std::move(onRewarded), showMessage);
         });
       }},
      {"PlayerManager.Init", [] { PlayerInfo::PlayerManager::Instance().Init(); }},
      {"WorldManager.Init", [] { WorldManager::Instance().Init(); }},
      // Every timed effect exists now: a clock put back while the game was closed is caught before
      // anything reads an end time or a daily count.
      {"RewardClock.Observe", [] { RewardClock::Instance().Observe(); }},
      // Achievements and tasks count what happens in the town from its first frame of play.
      {"AchievementManager.Init", [] { Achievement::AchievementManager::Instance().Init(); }},
      {"TaskManager.Init", [] { Task::TaskManager::Instance().Init(); }},
      {"OffLineManager.Init",
       [] { Offline::OffLineManager::Instance().Init(&GameStateMgr::Instance(), &WorldManager::Instance()); }},
      // The flying rewards wait until the tutorial is over; the world answers the rest.
      {"FlyGoldMgr.Init", [] {
         using FlyGold::FlyRewardType;
         static std::unique_ptr<FlyGold::FlyCountdownGate> gate;
         gate = std::make_unique<FlyGold::FlyCountdownGate>(&WorldManager::Instance(),
                                                            [] { return !GuideGate::IsGuideOver(); });
         FlyGold::FlyGoldMgr::Instance().Init(
             gate.get(), &WorldManager::Instance(),
             {FlyRewardType::Boost, FlyRewardType::Coin, FlyRewardType::Speed, FlyRewardType::AddCapacity});
       }},
      {"SpinManager.Init", [] { SpinManager::Instance().Init(&WorldManager::Instance(), &GuideManager::Instance()); }},
      {"StoreManager.Init", [] { Store::StoreManager::Instance().Init(&WorldManager::Instance()); }},
      // The tutorial holds back the unlock offers other than the employ house's until it is over.
      {"GuideManager.Init", [] {
         GuideManager::Instance();
         GuideGate::Register([] { return !GuideManager::HasInstance() || GuideManager::Instance().IsGuideOver(); });
       }},
      // An idle game is watched, not touched: the screen must not dim and lock while the town works.
      {"Screen.SetNeverSleep", [] { engine::Screen::SetNeverSleep(true); }},
      // The device settings come with the haptics: the sound switch must be known before anything plays.
      {"Haptics.Init", [] {
         engine::Haptics::Init();
         SystemManager::Instance();
       }},
  };
  steps.battle = {
      {"OffLineManager.CheckOfflineInfo", [] { Offline::OffLineManager::Instance().CheckOfflineInfo(); }},
      // A save file the player gives (dropped on the window, chosen in a browser) is imported from now on.
      {"SaveTransferManager.Listen", [] { SaveTransferManager::Instance().Listen(); }},
      {"OffLineManager.StartTime", [] { Offline::OffLineManager::Instance().StartTime(); }},
      // The town's music, under its own switch; the manager keeps it going and stops it in a pause.
      {"SoundManager.PlayMusic", [] {
         if (SoundManager* sounds = SoundManager::Existing()) sounds->PlayMusic("Music", SoundManager::kMusicVolume);
       }},
  };
  steps.loadAsset = {
      {"NodePoolManager.AddNodePool(TextAnimation)", [] {
         const General* general = ConfigManager::GetConfig<General>();
         const engine::Node* label = general ? general->LbText.Get() : nullptr;
         // Without the label the cans pay all the same; their floating texts just do not show.
         if (!label) {
           LogClass::ErrLog("no floating text template (General.LbText); the cans show no texts", "NodePoolManager");
           return;
         }
         // A can raises a text at most every 0.3 s and each shows for about 1.2 s, so up to five of
         // a can's texts are up at once (a new one rises as the oldest fades): sixteen cover the cans
         // of three worlds at their busiest, made now rather than in the first minutes of play.
         constexpr std::size_t kFloatingTexts = 16;
         if (NodePoolManager* pools = NodePoolManager::Instance())
           if (PoolComponent* texts = pools->AddNodePool(PoolType::TextAnimation, label)) texts->Prewarm(kFloatingTexts);
       }},
      {"NodePoolManager.AddNodePool(AppleEffect)", [] {
         const GameGeneral* general = ConfigManager::GetConfig<GameGeneral>();
         if (NodePoolManager* pools = NodePoolManager::Instance(); pools && general)
           pools->AddNodePool(PoolType::AppleEffect, general->ShowEffect.Get());
       }},
      {"RubbishConfig.InitPool", [] {
         if (RubbishConfig* rubbish = ConfigManager::GetConfig<RubbishConfig>()) rubbish->InitPool();
       }},
      {"ItemPrefabConfig.InitPool", [] {
         if (ItemPrefabConfig* workers = ConfigManager::GetConfig<ItemPrefabConfig>()) workers->InitPool();
       }},
      {"TrashConfig.InitPool", [] {
         if (TrashConfig* cans = ConfigManager::GetConfig<TrashConfig>()) cans->InitPool();
       }},
      {"WorkerPrefabConfig.InitPool", [] {
         if (WorkerPrefabConfig* heroes = ConfigManager::GetConfig<WorkerPrefabConfig>()) heroes->InitPool();
       }},
      // The model hands its objects to the scene through the gameplay's pools and tables.
      {"IModelScene.Register", [] { IModelScene::Register(&ModelScene::Instance()); }},
      {"IItemPreviewSource.Register", [] { IItemPreviewSource::Register(&WorkerPreviewSource::Instance()); }},
      // The transform argument is not used: the scene root is found in the scene or made from its template.
      {"WorldManager.LoadComponent", [] { WorldManager::Instance().LoadComponent(nullptr); }},
      // The open worlds' ground all comes out in the first frame of play, and the carriers' bags and
      // the cans' throws take more off it: the pools are made for all of it now, not in play.
      {"RubbishConfig.ReserveFor(RubbishReach)", [] {
         RubbishConfig* rubbish = ConfigManager::GetConfig<RubbishConfig>();
         if (const engine::Scene* scene = engine::Scene::Current(); rubbish && scene)
           rubbish->ReserveFor(RubbishReach(*scene));
       }},
      {"RefreshNavMeshSurface", [] {
         if (GameManager* gm = GameManager::Instance()) gm->RefreshNavMeshSurface();
       }},
  };
  return steps;
}

}  // namespace K537_Game
