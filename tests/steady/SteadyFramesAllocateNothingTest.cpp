// A steady frame calls no heap: one std::string a frame put into the can's update passed every other
// test. Three kinds of frame are guarded here: the town at work with twelve workers (with the
// worlds' usual stock of rubbish and with four times as much), a drawn frame with the HUD over it,
// and a player walking the joystick round the first world, picking rubbish up and selling it. Each
// counts every heap call of the frame thread over many frames after a warm-up; the count must be
// zero. (The counter replaces the process's allocator, so this program holds only these tests.)
// Where one comes back, TIDY_TRACE_ALLOCS=1 prints the stacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "boot/GameApp.h"
#include "core/SingletonRegistry.h"
#include "core/device/SystemManager.h"
#include "core/language/LanguageConfig.h"
#include "gameplay/level/LevelComponent.h"
#include "platform/ads.h"
#include "platform/camera.h"
#include "platform/desktop.h"
#include "platform/headless.h"
#include "platform/log.h"
#include "platform/loop.h"
#include "steady/JoystickWalk.h"
#include "model/player/PlayerManager.h"
#include "support/headless_game.h"
#include "support/rubbish_pools.h"

#if defined(__SANITIZE_ADDRESS__)
#define TIDY_COUNTS_ALLOCATIONS 0
namespace bench {
inline long Allocations() { return 0; }
inline void MarkFrameThread() {}
inline void MarkGraphicsDriverLoaded() {}
inline void StartAllocationTrace() {}
inline void PrintAllocationTrace(long) {}
}  // namespace bench
#else
#define TIDY_COUNTS_ALLOCATIONS 1
// The benchmarks' counter: the same numbers the benchmarks report.
#include "../../bench/support/allocation_counter.h"
#endif
#include "../../bench/support/town_at_work.h"

namespace {

using namespace K537_Game;

class SteadyFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TIDY_COUNTS_ALLOCATIONS) GTEST_SKIP() << "the sanitizers own the allocator";
    bench::MarkFrameThread();
    engine::log::SetStderrEnabled(false);
  }
  void TearDown() override { engine::log::SetStderrEnabled(true); }

  // Heap calls of the frame thread over `frames` frames, printing where they came from when traced.
  long Count(HeadlessGame& game, int frames) {
    bench::StartAllocationTrace();  // first: the unwinder it loads is not the frames' doing
    const long before = bench::Allocations();
    for (int i = 0; i < frames; ++i) Step(game);
    const long counted = bench::Allocations() - before;
    bench::PrintAllocationTrace(frames);
    return counted;
  }
  virtual void Step(HeadlessGame& game) { game.Frame(); }

};

TEST_F(SteadyFrames, TheTownAtWorkWithTwelveWorkers) {
  // Pieces on each world's ground: more of them must cost no heap call either.
  for (int pieces : {LevelComponent::RUBBISHCOUNT, 4 * LevelComponent::RUBBISHCOUNT}) {
    SCOPED_TRACE(pieces);
    HeadlessGame game;
    game.Start();
    game.Frames(12);
    for (LevelComponent* level : game.scene().FindComponents<LevelComponent>()) level->rubbishCount = pieces;
    bench::OpenEveryWorldAndHire(12);
    game.Frames(40000);  // out at work, the rubbish pools grown to the size they keep
    EXPECT_EQ(Count(game, 6000), 0);
  }
}

// A drawn frame with the HUD over the town (the gold counter changing as the workers sell), in English
// and then in Chinese, whose texts draw from the font's second face.
TEST_F(SteadyFrames, ADrawnFrameWithTheHud) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::Ads::SetMode(engine::AdsMode::NotReady);  // no advertisement screen over the HUD
  HeadlessGame game;
  game.Start();
  engine::DesktopOptions o;
  o.width = 450;
  o.height = 800;
  o.hidden = true;
  o.vsync = false;
  o.adaptiveMsaa = false;
  std::string error;
  std::unique_ptr<engine::DesktopBackend> window = engine::CreateDesktopBackend(game.scene(), o, &error);
  if (!window) GTEST_SKIP() << "no OpenGL 3.3 context on this machine (" << error << ")";
  window->SetWindowSize(450, 800);
  bench::MarkGraphicsDriverLoaded();
  game.Frames(12);
  bench::OpenEveryWorldAndHire(12);
  game.Frames(40000);  // headless: the town at work, the pools at their sizes
  game.app().loop().SetBackend(window.get());
  game.Frames(1800);  // drawn: the renderer's buffers, the atlas, every label of the HUD shown once
  EXPECT_EQ(Count(game, 1200), 0);
  SystemManager::Instance().SetLanguage(Language::Chinese);
  game.Frames(1800);
  EXPECT_EQ(Count(game, 1200), 0) << "in Chinese";
  game.app().loop().SetBackend(&game.backend);
  engine::Ads::SetMode(engine::AdsMode::Watch);
}

// The player's frames: the finger steers the hero through the input queue, the bag fills on the
// ground and empties into the can. The warm-up takes the first sales and the first level-up's panel;
// the pools of pieces are made while the game loads, and for the worlds still to open within its
// first seconds, so none is cloned in the stretch counted.
class SteadyWalk : public SteadyFrames {
 protected:
  void SetUp() override {
    SteadyFrames::SetUp();
    engine::Screen::ResetForTests(450, 800);
    engine::Ads::SetMode(engine::AdsMode::NotReady);  // no advertisement screen over the town
  }
  void TearDown() override {
    engine::Ads::SetMode(engine::AdsMode::Watch);
    engine::Screen::ResetForTests();
    SteadyFrames::TearDown();
  }
  void Step(HeadlessGame& game) override {
    walk->Step();
    game.backend.PumpEvents();  // as the frame loop's run does: the finger's input reaches the frame
    game.Frame();
  }
  std::unique_ptr<JoystickWalk> walk;
};

TEST_F(SteadyWalk, APlayerWalkingTheJoystickPickingUpAndSelling) {
  HeadlessGame game;
  game.Start();
  game.Frames(12);
  walk = std::make_unique<JoystickWalk>(game.scene());
  for (int i = 0; i < 600 && !walk->ready(); ++i) game.Frame();  // the loading screen lifts
  ASSERT_TRUE(walk->ready());
  for (int i = 0; i < 60 * 240 && (walk->sales() < 3 || walk->panelsClosed() < 1); ++i) Step(game);
  ASSERT_GE(walk->sales(), 3) << "the walk did not get to the can: " << walk->pickups() << " pieces picked up";
  ASSERT_GE(walk->panelsClosed(), 1) << "no level-up in " << walk->pickups() << " pieces";
  const int sales = walk->sales(), pickups = walk->pickups();
  const double gold = PlayerInfo::PlayerManager::Instance().Gold();
  const std::size_t clones = RubbishClones();

  EXPECT_EQ(Count(game, 60 * 600), 0);
  EXPECT_GE(walk->sales() - sales, 8);
  EXPECT_GE(walk->pickups() - pickups, 300);
  EXPECT_GT(PlayerInfo::PlayerManager::Instance().Gold(), gold);
  EXPECT_EQ(RubbishClones(), clones) << "pieces were cloned in play";
}

}  // namespace
