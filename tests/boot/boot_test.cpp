#include <gtest/gtest.h>

#include "boot/GameApp.h"
#include "boot/GameManager.h"
#include "boot/GameStateMgr.h"
#include "boot/SceneUIManager.h"
#include "core/IFormService.h"
#include "core/save/SaveIntData.h"
#include "model/buff/BuffManager.h"
#include "platform/clock.h"
#include "platform/camera.h"
#include "platform/prefs.h"

#include <filesystem>
#include <fstream>
#include <string>
#include "support/headless_game.h"
#include "support/log_capture.h"

using namespace K537_Game;

namespace {

class FakeForms : public IFormService {
 public:
  // Outlives the game (declared before it), so the game never talks to a form service that is gone.
  ~FakeForms() override {
    // Takes off only itself, so another service registered in the meantime stays in place.
    if (IFormService::Current() == this) IFormService::Register(nullptr);
  }
  std::vector<std::string> calls;
  // Grows with ShowForm but not with closeAll, so its indexes fall behind those of calls.
  std::vector<std::vector<std::any>> args;
  void ShowForm(std::string_view name, std::vector<std::any> a) override {
    calls.push_back("show " + std::string(name));
    args.push_back(std::move(a));
  }
  void CloseAllForm() override { calls.push_back("closeAll"); }
};

class BootTest : public ::testing::Test {
 protected:
  void SetUp() override { IFormService::Register(&forms); }
  void Boot() { game.Start(); }
  void Frames(int n) { game.Frames(n); }

  FakeForms forms;
  // The boot is the subject here, not the town: the renderer's small test scene keeps it quick.
  HeadlessGame game{"Scenes/RenderTest"};
};

TEST_F(BootTest, WalksEveryStateInOneFrameAfterTheLoadingWait) {
  Boot();
  std::vector<std::string> battleFrames;
  Frames(1);
  EXPECT_EQ(GameStateMgr::Instance().CurState(), GameState::Loading);
  EXPECT_EQ(forms.calls, (std::vector<std::string>{"closeAll", "show UILoading"}));

  Frames(5);  // 0.083 s: still waiting
  EXPECT_EQ(GameStateMgr::Instance().CurState(), GameState::Loading);
  Frames(2);  // past 0.1 s of game time
  auto& states = GameStateMgr::Instance();
  EXPECT_EQ(states.CurState(), GameState::Battle);
  EXPECT_EQ(states.PreState(), GameState::Main);
  EXPECT_EQ(SceneUIManager::Instance().sceneType(), SceneType::Battle);
  EXPECT_EQ(game.app().stateWalk(), (std::vector<GameState>{GameState::Loading, GameState::InitManger, GameState::LoadAsset,
                                                       GameState::Login, GameState::Main, GameState::Battle}));
  EXPECT_TRUE(engine::Screen::neverSleep()) << "the screen is kept awake while the game runs";
  EXPECT_EQ(forms.calls, (std::vector<std::string>{"closeAll", "show UILoading", "closeAll", "show UIEffect",
                                                   "show UIGoldEffect", "show UIMain", "show UIPlayer"}));
  for (std::size_t i = 2; i < forms.args.size(); ++i) EXPECT_TRUE(forms.args[i].empty());
}

TEST_F(BootTest, SwitchingToTheCurrentStateRerunsItsStepWithoutAnEvent) {
  Boot();
  Frames(8);
  std::size_t emitted = game.app().stateWalk().size();
  forms.calls.clear();
  GameStateMgr::Instance().SwitchState(GameState::Battle);
  EXPECT_EQ(game.app().stateWalk().size(), emitted);
  // The previous state is now Battle too, which shows that the switch ran although the state
  // stayed the same.
  EXPECT_EQ(GameStateMgr::Instance().PreState(), GameState::Battle);
  EXPECT_TRUE(forms.calls.empty()) << "the scene type is unchanged, so no form opens or closes";
}

TEST_F(BootTest, PauseHasNoStepAndLogsItsError) {
  Boot();
  Frames(8);
  LogCapture logs;
  GameStateMgr::Instance().SwitchState(GameState::Pause);
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "[K537_Game.GameStateMgr]:位置状态:Pause 没有被使用"));
  // The missing step does not stop the switch: Pause still becomes the current state.
  EXPECT_EQ(GameStateMgr::Instance().CurState(), GameState::Pause);
}

TEST_F(BootTest, OfflineFormGetsOneSixtyFourBitArgument) {
  Boot();
  Frames(8);
  forms.calls.clear();
  forms.args.clear();
  GameStateMgr::Instance().ShowUIOffice(321);
  ASSERT_EQ(forms.calls, (std::vector<std::string>{"show UIOffline"}));
  ASSERT_EQ(forms.args[0].size(), 1u);
  // This any_cast throws on any other type, so the check also pins the argument to std::int64_t,
  // although the literal passed in is an int.
  EXPECT_EQ(std::any_cast<std::int64_t>(forms.args[0][0]), 321);
}

TEST_F(BootTest, BackgroundStopsGameTimeBeforeItsEvent) {
  Boot();
  Frames(8);
  std::vector<float> scaleAtEvent;
  // Each listener notes the time scale at the moment its event arrives: 0 in the background means
  // time was stopped first, 1 in the foreground means it was running again first.
  EventAction<> onBack = [&] { scaleAtEvent.push_back(engine::Time::timeScale()); };
  EventAction<> onFront = [&] { scaleAtEvent.push_back(engine::Time::timeScale()); };
  EventManager::Instance().RegisterEvent(EventEnum::SwitchBackground, onBack);
  EventManager::Instance().RegisterEvent(EventEnum::SwitchForeground, onFront);
  game.scene().BroadcastApplicationPause(true);
  EXPECT_TRUE(GameManager::isPause);
  double before = engine::Time::time();
  Frames(10);
  EXPECT_DOUBLE_EQ(engine::Time::time(), before);
  game.scene().BroadcastApplicationPause(false);
  EXPECT_FALSE(GameManager::isPause);
  EXPECT_EQ(scaleAtEvent, (std::vector<float>{0.0f, 1.0f}));
  // The listeners write to a local vector, so they must come off before the test returns.
  EventManager::Instance().UnRegisterEvent(EventEnum::SwitchBackground, onBack);
  EventManager::Instance().UnRegisterEvent(EventEnum::SwitchForeground, onFront);
}

TEST_F(BootTest, FrameWorkBeforeBattleIsOnlyTimersAndFlush) {
  int battleRuns = 0;
  int everyRuns = 0;
  BootSteps steps;
  steps.battleFrame = {{"battle", [&] { ++battleRuns; }}};
  steps.everyFrame = {{"every", [&] { ++everyRuns; }}};
  Boot();
  GameStateMgr::Instance().SetSteps(steps);
  // Three frames are still inside the loading wait, so the battle steps must not have run, while
  // the others ran once per frame.
  Frames(3);
  EXPECT_EQ(battleRuns, 0);
  EXPECT_EQ(everyRuns, 3);
  Frames(5);
  EXPECT_GT(battleRuns, 0);
}

// A change made after the frame's flush (the frame a quit ends, a signal) was never written.
TEST_F(BootTest, AChangeAfterTheLastFlushIsWrittenOnAQuit) {
  Boot();
  Frames(8);
  SaveIntData late("late_change", 0);
  // Set between frames, so no frame's flush follows and only Stop can write it.
  late.SetValue(7);
  game.Stop();
  engine::PrefsStore store;
  ASSERT_TRUE(store.Open(game.savePath()));
  EXPECT_EQ(store.GetInt("late_change"), 7);
}

// Two games on one save overwrote each other: the second must not start at all.
TEST_F(BootTest, ASecondGameOnASaveInUseBuildsNothingAndWritesNothing) {
  engine::PrefsStore first;
  // This store keeps the save open during the boot, playing the part of the other game.
  ASSERT_TRUE(first.Open(game.savePath()));
  first.SetInt("Player_Diamond_World_1", 5);
  first.Commit();
  LogCapture logs;
  Boot();
  EXPECT_TRUE(game.app().SaveInUse());
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "in use by another running game"));
  game.Stop();
  first.Close();
  engine::PrefsStore check;
  ASSERT_TRUE(check.Open(game.savePath()));
  EXPECT_EQ(check.GetInt("Player_Diamond_World_1"), 5);
}

// A store that could not write went on in memory without a word to the player.
TEST_F(BootTest, APlayerWhoseProgressCannotBeSavedIsToldOnce) {
  // A plain file where a directory is needed: no path below it can be created, so the store cannot
  // open its file.
  const std::filesystem::path blocker = std::filesystem::path(game.savePath()).string() + "_blocker";
  std::ofstream(blocker) << "x";
  game.options.savePath = (blocker / "prefs.sqlite3").string();
  LogCapture logs;
  Boot();
  Frames(30);
  int told = 0;
  // The pointer form of any_cast gives nullptr when the first argument is not a string, so such
  // forms are passed over; each matching text adds 1.
  for (const std::vector<std::any>& args : forms.args)  // only shown forms carry arguments
    if (const auto* text = args.empty() ? nullptr : std::any_cast<std::string>(&args[0]))
      told += *text == "Progress cannot be saved right now";
  EXPECT_EQ(told, 1);
  game.Stop();
  std::filesystem::remove(blocker);
}

}  // namespace

// A headless run steps far faster than real time; its wall clock must keep pace with the frames, or a
// buff taken in it would never end within the run.
TEST_F(BootTest, AHeadlessRunsClockIsItsStartPlusTheOffsetPlusItsFrameTime) {
  const std::int64_t start = engine::Clock::FromLocalDateTime({2026, 3, 1, 23, 50, 0});
  engine::Clock::SetFixedTicks(start);
  game.options.clockFollowsFrames = true;
  game.options.clockOffsetSeconds = 60;
  game.backend = engine::HeadlessBackend(1.0 / 3);  // the largest step a frame takes
  Boot();
  Frames(6);
  const auto seconds = [](std::int64_t ticks) { return double(ticks) / engine::Clock::kTicksPerSecond; };
  EXPECT_NEAR(seconds(engine::Clock::NowTicks() - start), 60 + 2.0, 1e-6);
  ASSERT_TRUE(Buff::BuffManager::Instance().AddBuffTime(Buff::BuffType::Boost, 300));
  Frames(3 * 299);
  EXPECT_TRUE(Buff::BuffManager::Instance().CheckBuffIsActive(Buff::BuffType::Boost));
  Frames(3 * 2);
  EXPECT_FALSE(Buff::BuffManager::Instance().CheckBuffIsActive(Buff::BuffType::Boost));
  EXPECT_NEAR(seconds(engine::Clock::NowTicks() - start), 60 + 2.0 + 301, 1e-3);
  game.Stop();
  EXPECT_EQ(engine::Clock::FixedTicks(), start);  // the run's clock goes with it
  engine::Clock::ResetForTests();
}

// A mistyped scene ran an empty scene and the run exited 0.
TEST(BootSceneTest, AMissingSceneBuildsNothingAndNamesTheScenesThereAre) {
  HeadlessGame game("Scenes/Nope");
  LogCapture logs;
  game.Start();
  EXPECT_TRUE(game.app().SceneMissing());
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "there is no scene Scenes/Nope; the scenes are: "));
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "CutDemo"));
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "Town"));
  game.Frames(3);  // an app that built nothing still steps and closes cleanly
}
