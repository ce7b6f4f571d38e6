#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "model/buff/BuffManager.h"
#include "platform/clock.h"
#include "support/headless_game.h"
#include "ui/form/UI.h"
#include "ui/hud/TimeProgress.h"
#include "ui/hud/UIPlayer.h"

namespace {

using Buff::BuffType;
using engine::Clock;

constexpr std::int64_t kSecond = Clock::kTicksPerSecond;

TEST(TimeProgressText, WholeMinutesIncludingHoursAndTheSecondsLeftOver) {
  struct Case {
    std::int64_t ticks;
    const char* text;
  };
  const Case cases[] = {
      {0, "0m0s"},
      {kSecond - 1, "0m0s"},  // a part second left shows as none
      {59 * kSecond, "0m59s"},
      {300 * kSecond, "5m0s"},
      {(3600 + 2 * 60 + 5) * kSecond, "62m5s"},  // not "2m5s": an hour left is not two minutes
      {Clock::kTicksPerDay + 61 * kSecond, "1441m1s"},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeProgress::RemainingText(c.ticks), c.text) << c.ticks;
}

// The buff badges of the play header, on a fresh save, with the local clock pinned.
class TimeProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::SetFixedTicks(now);
    game.Start();
    game.Frames(12);
    UIPlayer* header = UI::Instance()->GetForm<UIPlayer>(true);
    ASSERT_NE(header, nullptr);
    timers = header->node()->GetComponent<TimeProgress>();
    ASSERT_NE(timers, nullptr);
    ASSERT_NE(timers->Boost, nullptr);
    ASSERT_NE(timers->Speed, nullptr);
    ASSERT_NE(timers->Capacity, nullptr);
  }
  void TearDown() override { Clock::ResetForTests(); }
  void Advance(double seconds) {
    now += static_cast<std::int64_t>(seconds * kSecond);
    Clock::SetFixedTicks(now);
    game.Frame();
  }
  // The shown badges' texts, "-" for a hidden one: Boost, Speed, Capacity.
  std::string Badges() const {
    std::string s;
    auto one = [&](engine::Node* badge, engine::Text* label) {
      if (!s.empty()) s += " ";
      s += badge->activeInHierarchy() ? label->text() : "-";
    };
    one(timers->Boost, timers->lb_BoostTime);
    one(timers->Speed, timers->lb_SpeedTime);
    one(timers->Capacity, timers->lb_Capacity);
    return s;
  }
  Buff::BuffManager& Buffs() { return Buff::BuffManager::Instance(); }

  std::int64_t now = Clock::FromLocalDateTime({2026, 6, 1, 12, 0, 0});
  HeadlessGame game{"Scenes/RenderTest"};
  TimeProgress* timers = nullptr;
};

TEST_F(TimeProgressTest, BadgesShowWhileTheirBuffsRunAndCountDownWithTheClock) {
  EXPECT_EQ(Badges(), "- - -") << "no buff runs on a fresh save";
  Buffs().AddBuffTime(BuffType::Boost, 300);
  Buffs().AddBuffTime(BuffType::Capacity, 60);
  game.Frame();
  EXPECT_EQ(Badges(), "5m0s - 1m0s");
  Advance(1);
  EXPECT_EQ(Badges(), "4m59s - 0m59s");
  Buffs().AddBuffTime(BuffType::Speed, 3600 + 125);
  Advance(0.5);
  EXPECT_EQ(Badges(), "4m58s 62m4s 0m58s");
  Advance(58.5);  // the capacity buff's end: hidden in that very frame
  EXPECT_EQ(Badges(), "4m0s 61m6s -");
  EXPECT_EQ(timers->lb_Capacity->text(), "0m58s") << "a hidden badge keeps its last text";
  Buffs().AddBuffTime(BuffType::Capacity, 30);  // expired: runs from now again
  Advance(0);
  EXPECT_EQ(Badges(), "4m0s 61m6s 0m30s");
  Advance(4000);
  EXPECT_EQ(Badges(), "- - -");
}

}  // namespace
