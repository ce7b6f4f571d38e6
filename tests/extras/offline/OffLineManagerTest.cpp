#include "extras/offline/OffLineManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/SingletonRegistry.h"
#include "core/events/EventManager.h"
#include "core/save/LocalSave.h"
#include "core/timer/TimerManager.h"
#include "extras/offline/OfflineReward.h"
#include "platform/clock.h"
#include "platform/loop.h"
#include "platform/prefs.h"
#include "support/log_capture.h"

namespace {

using Offline::OffLineManager;
using engine::Clock;

constexpr std::int64_t kSecond = Clock::kTicksPerSecond;

struct Offers : Offline::IOfflineInterface {
  std::vector<std::int64_t> shown;
  void ShowUIOffice(std::int64_t endSecTime) override { shown.push_back(endSecTime); }
};

struct Rate : K537_Game::IProduceTimeInterface {
  double perSecond = 10;
  double ProduceSpeedSec() override { return perSecond; }
};

// The manager on an in-memory store, with the clock pinned; `Away(s)` stores a last-seen moment s
// seconds before now, as a run that ended then would have left it.
class OffLineManagerTest : public ::testing::Test {
 protected:
  OffLineManagerTest() {
    ResetAllSingletonsForTests();
    engine::Time::ResetForTests();
    engine::PrefsStore::Instance().DeleteAll();
    Clock::SetFixedTicks(now);
  }
  ~OffLineManagerTest() override {
    Clock::ResetForTests();
    ResetAllSingletonsForTests();
    engine::PrefsStore::Instance().DeleteAll();
  }
  OffLineManager& Manager() {
    OffLineManager& m = OffLineManager::Instance();
    m.Init(&offers, &rate);
    return m;
  }
  void Away(std::int64_t seconds) { engine::PrefsStore::Instance().SetString("SaveLastLoginTime", std::to_string(now - seconds * kSecond)); }
  void GameSeconds(double s) {
    for (int i = 0; i < int(s * 60 + 0.5); ++i) {
      loop.Step(1.0 / 60);
      TimerManager::Instance().OnUpdate();
    }
  }

  const std::int64_t now = Clock::FromLocalDateTime({2026, 12, 23, 9, 30, 0});
  Offers offers;
  Rate rate;
  LogCapture logs;
  engine::Scene scene;
  engine::FrameLoop loop{scene, nullptr};
};

TEST(OfflineMoneyTest, TheProductionOfTheTimeAwayCappedAtFiveMinutesAndNeverNegative) {
  struct Case {
    double rate;
    std::int64_t seconds;
    double ratio;
    double money;
  };
  const Case cases[] = {
      {10, 61, 2, 1220},     {10, 61, 4, 2440},  {10, 61, 6, 3660},       {10, 300, 2, 6000},
      {10, 10800, 2, 6000},  {10, 301, 1, 3000}, {10, 0, 2, 0},           {10, -3600, 2, 0},
      {0, 10800, 2, 0},      {-5, 100, 2, 0},    {1.5e300, 300, 2e10, 0},  // overflow is no payment
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " per second, " << c.seconds << " s, x" << c.ratio);
    EXPECT_DOUBLE_EQ(Offline::OfflineMoney(c.rate, c.seconds, c.ratio), c.money);
  }
}

TEST_F(OffLineManagerTest, OffersAnAbsenceOfMoreThanAMinuteOnceWhenTheTownEarns) {
  struct Case {
    const char* what;
    std::int64_t away;  // seconds before now; 0: nothing stored (first run)
    double rate;
    std::vector<std::int64_t> offered;
  };
  const Case cases[] = {
      {"first run", 0, 10, {}},
      {"short absence", 61, 10, {61}},
      {"exactly a minute", 60, 10, {}},
      {"long absence", 3 * 3600, 10, {3 * 3600}},
      {"clock moved back", -600, 10, {}},
      {"nothing earns", 3600, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAllSingletonsForTests();
    engine::PrefsStore::Instance().DeleteAll();
    offers.shown.clear();
    rate.perSecond = c.rate;
    if (c.away) Away(c.away);
    OffLineManager& m = Manager();
    m.CheckOfflineInfo();
    EXPECT_EQ(offers.shown, c.offered);
    // An offer is made once: the moment is stored at once.
    m.CheckOfflineInfo();
    EXPECT_EQ(offers.shown, c.offered);
    if (!c.offered.empty()) {
      EXPECT_EQ(m.SaveLastLoginTime.Data(), now);
      EXPECT_TRUE(logs.Contains(engine::log::Level::Warning, "offlineTime:" + std::to_string(c.offered[0])));
    }
  }
}

TEST_F(OffLineManagerTest, AfterTheFirstRunTheMomentIsStoredEveryTwoSecondsOfPlay) {
  OffLineManager& m = Manager();
  m.CheckOfflineInfo();
  m.StartTime();
  m.StartTime();
  EXPECT_EQ(TimerManager::Instance().Count(), 1u);
  EXPECT_EQ(m.SaveLastLoginTime.Data(), 0);

  GameSeconds(2.05);
  EXPECT_EQ(m.SaveLastLoginTime.Data(), now);
  LocalSave::Instance().OnUpdate();
  EXPECT_EQ(engine::PrefsStore::Instance().GetString("SaveLastLoginTime"), std::to_string(now));

  // In the background the game's time stands still, and so does the stored moment.
  engine::Time::SetTimeScale(0);
  Clock::SetFixedTicks(now + 300 * kSecond);
  GameSeconds(4);
  EXPECT_EQ(m.SaveLastLoginTime.Data(), now);
  engine::Time::SetTimeScale(1);
}

TEST_F(OffLineManagerTest, ReturningToTheForegroundTwiceWithinAMinuteOffersOnlyOnce) {
  OffLineManager& m = Manager();
  m.StartTime();
  Away(120);
  m.SaveLastLoginTime.DeleteAll();  // reads the stored moment again
  EventManager::Instance().EmitEvent(EventEnum::SwitchForeground);
  Clock::SetFixedTicks(now + 50 * kSecond);
  EventManager::Instance().EmitEvent(EventEnum::SwitchForeground);
  EXPECT_EQ(offers.shown, std::vector<std::int64_t>{120});
}

TEST_F(OffLineManagerTest, ADamagedMomentOffersNothingAndIsReplaced) {
  engine::PrefsStore::Instance().SetString("SaveLastLoginTime", "-9223372036854775807");
  OffLineManager& m = Manager();
  m.CheckOfflineInfo();
  EXPECT_TRUE(offers.shown.empty());
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "SaveLastLoginTime"));
  m.RefreshNowTime();
  EXPECT_EQ(m.SaveLastLoginTime.Data(), now);
}

TEST_F(OffLineManagerTest, TheClockPutBackAndForwardAgainPaysNothingAndAFarAheadMomentGivesWayAfterADayOfPlay) {
  constexpr std::int64_t kDay = 86400 * kSecond;
  OffLineManager& m = Manager();
  m.RefreshNowTime();
  for (std::int64_t days : {1, 2, 5}) {
    for (int i = 0; i < 4; ++i) {
      Clock::SetFixedTicks(now - days * kDay);  // back: the moment stays where it was
      m.CheckOfflineInfo();
      m.RefreshNowTime();
      Clock::SetFixedTicks(now);  // and forward again
      m.CheckOfflineInfo();
      m.RefreshNowTime();
    }
  }
  EXPECT_TRUE(offers.shown.empty());

  // Ten years ahead, then put right: no absence counts, whatever date a start reads, until the game
  // has run a day behind that moment.
  Clock::SetFixedTicks(now + 3650 * kDay);
  m.RefreshNowTime();
  Clock::SetFixedTicks(now);
  m.RefreshNowTime();
  EXPECT_EQ(m.SaveLastLoginTime.Data(), now + 3650 * kDay);
  for (int hour = 0; hour < 23; ++hour) {
    loop.Step(3600);
    m.RefreshNowTime();
  }
  EXPECT_EQ(m.SaveLastLoginTime.Data(), now + 3650 * kDay);
  loop.Step(3600);
  m.RefreshNowTime();
  EXPECT_EQ(m.SaveLastLoginTime.Data(), now);
  Clock::SetFixedTicks(now + 120 * kSecond);
  m.CheckOfflineInfo();
  EXPECT_EQ(offers.shown, std::vector<std::int64_t>{120});
}

// The offer was lost when the game quit with its panel open, and a second absence while it was open
// replaced it with a smaller one.
TEST_F(OffLineManagerTest, AnOfferStaysUntilTakenAndASecondAbsenceAddsToItWithinTheCap) {
  auto nextRun = [&] {
    LocalSave::Instance().OnUpdate();
    ResetAllSingletonsForTests();
    offers.shown.clear();
    return std::ref(Manager());
  };
  Away(200);
  Manager().CheckOfflineInfo();
  EXPECT_EQ(offers.shown, std::vector<std::int64_t>{200});

  OffLineManager& again = nextRun();  // quit with the panel open, back within the minute
  again.CheckOfflineInfo();
  EXPECT_EQ(offers.shown, std::vector<std::int64_t>{200});
  again.CheckOfflineInfo();  // once per run
  EXPECT_EQ(offers.shown, std::vector<std::int64_t>{200});

  Clock::SetFixedTicks(now + 90 * kSecond);  // a second absence while it is open
  again.CheckOfflineInfo();
  EXPECT_EQ(offers.shown, (std::vector<std::int64_t>{200, 290}));
  Clock::SetFixedTicks(now + 190 * kSecond);
  again.CheckOfflineInfo();
  EXPECT_EQ(offers.shown.back(), 390);  // the form pays at most the cap's worth
  EXPECT_EQ(again.offerSecondsData.Data(), OffLineManager::MAXOFFLINETIME);

  again.OfferTaken();
  OffLineManager& after = nextRun();
  after.CheckOfflineInfo();
  EXPECT_TRUE(offers.shown.empty());
}

}  // namespace
