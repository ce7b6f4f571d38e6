#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SingletonRegistry.h"
#include "core/timer/TimerManager.h"
#include "platform/loop.h"
#include "platform/scene.h"

namespace {

// Frames are stepped through the real loop so timers read its scaled delta.
class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllSingletonsForTests();
    engine::Time::ResetForTests();
    loop.AddPhaseHook(engine::Phase::Update, [] { TimerManager::Instance().OnUpdate(); });
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    ResetAllSingletonsForTests();
  }
  // Steps `frames` frames of `dt` seconds; returns the 1-based frames in which `fired` grew.
  std::vector<int> Run(int frames, double dt, const int& fired) {
    std::vector<int> at;
    for (int f = 1; f <= frames; ++f) {
      int before = fired;
      loop.Step(dt);
      if (fired != before) at.push_back(f);
    }
    return at;
  }
  TimerManager& timers() { return TimerManager::Instance(); }
  engine::Scene scene;
  engine::FrameLoop loop{scene};
};

TEST_F(TimerTest, LoopCarriesTheSurplusAndFiresAtMostOncePerFrame) {
  int fired = 0;
  auto timer = timers().CreateTimer(1.0f, [&] { ++fired; }, TimerType::Loop);
  // 1.25 > 1 on the 5th frame, 0.25 carried; the exact period (4th frame) is not enough.
  EXPECT_EQ(Run(9, 0.25, fired), (std::vector<int>{5, 9}));
  EXPECT_FLOAT_EQ(timer->CurrentTime(), 0.25f);

  // A long frame fires once and keeps the rest.
  engine::Time::SetTimeScale(12);
  Run(1, 0.25, fired);  // 3 s of game time
  EXPECT_EQ(fired, 3);
  EXPECT_FLOAT_EQ(timer->CurrentTime(), 2.25f);
}

TEST_F(TimerTest, PauseKeepsTimeStopLosesItAndScaleZeroFreezes) {
  int fired = 0;
  auto paused = timers().CreateTimer(1.0f, [&] { ++fired; }, TimerType::Loop);
  auto stopped = timers().CreateTimer(1.0f, [&] { ++fired; }, TimerType::Loop);
  auto idle = timers().CreateTimer(1.0f, [&] { ++fired; }, TimerType::Loop, "late", false);
  Run(2, 0.25, fired);
  paused->PauseTime();
  stopped->StopTime();
  engine::Time::SetTimeScale(0);
  Run(4, 0.25, fired);
  engine::Time::SetTimeScale(1);
  Run(4, 0.25, fired);
  EXPECT_FLOAT_EQ(paused->CurrentTime(), 0.5f);
  EXPECT_FLOAT_EQ(stopped->CurrentTime(), 0.0f);
  EXPECT_FLOAT_EQ(idle->CurrentTime(), 0.0f);
  EXPECT_EQ(idle->GetState(), TimeInfo::State::Pause);
  paused->PlayTime();
  stopped->PlayTime();
  Run(1, 0.25, fired);
  EXPECT_FLOAT_EQ(paused->CurrentTime(), 0.75f);
  EXPECT_FLOAT_EQ(stopped->CurrentTime(), 0.25f);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(timers().Count(), 3u);
}

TEST_F(TimerTest, OnceTimersLeaveWithoutMakingThePassSkipOthers) {
  std::vector<std::string> calls;
  auto a = timers().CreateTimer(0.1f, [&] { calls.push_back("a"); }, TimerType::Once);
  auto b = timers().CreateTimer(0.1f, [&] { calls.push_back("b"); }, TimerType::Once);
  auto c = timers().CreateTimer(0.1f, [&] { calls.push_back("c"); }, TimerType::Loop);
  loop.Step(0.25);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(a->IsDestroy());
  EXPECT_TRUE(b->IsDestroy());
  EXPECT_EQ(timers().Timers(), (std::vector<std::shared_ptr<TimeInfo>>{c}));

  a->PlayTime();  // a destroyed timer is not registered any more: it never runs again
  loop.Step(0.25);
  EXPECT_EQ(calls.size(), 4u);
}

TEST_F(TimerTest, TimersAddedOrRemovedByCallbacksDuringAPass) {
  std::vector<std::string> calls;
  std::shared_ptr<TimeInfo> victim;
  timers().CreateTimer(0.1f, [&] {
    calls.push_back("spawner");
    // Made during the pass: visited in the same pass, and it already counts this frame.
    timers().CreateTimer(0.2f, [&] { calls.push_back("spawned"); }, TimerType::Once);
    victim->DestroyTime();  // removed ahead of its turn: not visited
  }, TimerType::Once);
  victim = timers().CreateTimer(0.1f, [&] { calls.push_back("victim"); }, TimerType::Loop);
  timers().CreateTimer(0.1f, [&] {
    calls.push_back("self");
    timers().RemoveTimeInfo("self");  // removes itself by key mid-pass
  }, TimerType::Loop, "self", true);
  timers().CreateTimer(0.1f, [&] { calls.push_back("last"); }, TimerType::Loop);

  loop.Step(0.25);
  EXPECT_EQ(calls, (std::vector<std::string>{"spawner", "self", "last", "spawned"}));
  EXPECT_TRUE(victim->IsDestroy());
  EXPECT_EQ(timers().Count(), 1u);  // only "last" is left
}

TEST_F(TimerTest, RemoveByKeyMatchesExactlyAndLeavesStates) {
  auto none1 = timers().CreateTimer(1.0f, [] {}, TimerType::Loop);
  auto named = timers().CreateTimer(1.0f, [] {}, TimerType::Loop, "offline", true);
  auto none2 = timers().CreateTimer(1.0f, [] {}, TimerType::Once);
  timers().RemoveTimeInfo("");  // every timer made without a key
  EXPECT_EQ(timers().Timers(), (std::vector<std::shared_ptr<TimeInfo>>{named}));
  EXPECT_EQ(none1->GetState(), TimeInfo::State::Play);
  timers().RemoveTimeInfo("Offline");
  EXPECT_EQ(timers().Count(), 1u);
  timers().RemoveTimeInfo(*named);
  EXPECT_EQ(timers().Count(), 0u);
  named->DestroyTime();
  named->DestroyTime();
  EXPECT_TRUE(named->IsDestroy());
}

}  // namespace
