/*
 * Drives AdManager alone in a small scene, without the booted game: a mode picks how the
 * platform's advertisement ends, toasts and log lines are recorded, and a frame loop moves time
 * on. Rewards are expected only after frames have run, except under bought no-ads, where they come
 * inside the call. The singletons, the frame time, the ads and the stored prefs are shared by the
 * whole process, so the constructor resets them before each test.
 */
#include "core/ads/AdManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SingletonRegistry.h"
#include "core/config/ConfigManager.h"
#include "core/message/MessageSeam.h"
#include "core/save/LocalSave.h"
#include "model/buff/BuffManager.h"
#include "platform/ads.h"
#include "platform/clock.h"
#include "platform/headless.h"
#include "platform/loop.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "Toasts.h"
#include "support/log_capture.h"
#include "support/test_assets.h"

namespace {

using engine::AdsMode;
using engine::log::Level;

constexpr const char* kNoReadyText = "No video is ready yet. Please try again later.";

// The ads manager on its own object, with the game's texts and an in-memory store.
class AdManagerTest : public ::testing::Test {
 protected:
  AdManagerTest() {
    ResetAllSingletonsForTests();
    engine::Time::ResetForTests();
    engine::Ads::ResetForTests();
    engine::PrefsStore::Instance().DeleteAll();
    engine::Resources::SetRoot(TestAssetsDir());
    ConfigManager::Instance().LoadConfig();
    MessageSeam::SetReceiver(&toasts);
    // The "pass AD" and failure lines are info lines.
    engine::log::SetVerbose(true);
    BaseMonBehaviour::PressButtonCount = 0;
    // Added last, when the config, the emptied prefs and the toast receiver are in place, so its
    // creation meets nothing left by an earlier test.
    ads = scene.CreateNode("GameManager")->AddComponent<AdManager>();
  }
  ~AdManagerTest() override {
    engine::log::SetVerbose(false);
    // The receiver is a member of this fixture, so the seam must let go of it before it is
    // destroyed.
    MessageSeam::SetReceiver(nullptr);
    // One test installs a check; left in place it would answer for later tests too.
    AdManager::SetNoAdBuffCheck(nullptr);
    engine::Clock::ResetForTests();
    ResetAllSingletonsForTests();
    engine::Ads::ResetForTests();
  }
  // Rounds to whole frames at 60 a second: 1.5 gives int(90.5), which is 90 steps.
  void Seconds(double s) {
    for (int i = 0; i < int(s * 60 + 0.5); ++i) loop.Step(1.0 / 60);
  }

  engine::Scene scene;
  engine::HeadlessBackend backend;
  engine::FrameLoop loop{scene, &backend};
  Toasts toasts;
  LogCapture logs;
  AdManager* ads = nullptr;
};

TEST_F(AdManagerTest, ARewardedAdvertisementPaysOnlyWhenWatchedAndNeverInsideTheRequest) {
  // One way an advertisement can end, and what must follow: the number of rewards, a toast for the
  // player, a failure line in the log.
  struct Case {
    AdsMode mode;
    bool showmessage;
    int rewards;
    bool toast;
    bool failureLine;
  };
  const Case cases[] = {
      {AdsMode::Watch, true, 1, false, false},    {AdsMode::Close, true, 0, false, false},
      {AdsMode::Fail, true, 0, false, true},      {AdsMode::NotReady, true, 0, true, false},
      {AdsMode::NotReady, false, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.mode) + (c.showmessage ? " with message" : " silent"));
    // One manager serves all the cases, so the platform's record, the toasts and the log are
    // emptied each time, or an earlier case's entries would count here.
    engine::Ads::ResetForTests();
    engine::Ads::SetMode(c.mode);
    toasts.shown.clear();
    logs.Clear();
    // A start other than 0 makes the reset by the request visible.
    BaseMonBehaviour::PressButtonCount = 7;
    std::vector<AdWatchType> rewarded;
    ads->ShowRewardAd(AdWatchType::FlySpeed, [&](AdWatchType t) { rewarded.push_back(t); }, c.showmessage);
    // No frame has run yet, so a reward here would have come from inside the call.
    EXPECT_TRUE(rewarded.empty());
    EXPECT_EQ(BaseMonBehaviour::PressButtonCount, 0);

    Seconds(1.5);
    EXPECT_EQ(int(rewarded.size()), c.rewards);
    if (!rewarded.empty()) {
      EXPECT_EQ(rewarded[0], AdWatchType::FlySpeed);
    }
    EXPECT_EQ(toasts.shown, c.toast ? std::vector<std::string>{kNoReadyText} : std::vector<std::string>{});
    EXPECT_EQ(logs.Contains(Level::Info, "播放视频失败"), c.failureLine);
    EXPECT_EQ(engine::Ads::Record().lastPlacement, c.mode == AdsMode::NotReady ? "" : "FlySpeed");
  }
}

TEST_F(AdManagerTest, BoughtNoAdsRewardsAtOnceSkipsEveryAdvertisementAndIsSaved) {
  EXPECT_FALSE(ads->isNoAdd());
  ads->SetForeverNoAdd();
  EXPECT_TRUE(ads->isForeverNoAdd());
  EXPECT_TRUE(ads->isNoAdd());

  BaseMonBehaviour::PressButtonCount = 5;
  int rewards = 0;
  ads->ShowRewardAd(AdWatchType::Offline, [&] { ++rewards; }, true);
  EXPECT_EQ(rewards, 1);  // before the call returned
  EXPECT_EQ(BaseMonBehaviour::PressButtonCount, 0);
  ads->ShowInterstitialAD();
  ads->ShowBannerAD();
  EXPECT_EQ(engine::Ads::Record().rewardedShown, 0);
  EXPECT_EQ(engine::Ads::Record().interstitialShown, 0);
  EXPECT_FALSE(engine::Ads::IsBannerShowing());
  EXPECT_TRUE(logs.Contains(Level::Info, "isNoAdd is true pass AD"));

  // No frame runs in this test, so LocalSave's update is called by hand before the store is read.
  LocalSave::Instance().OnUpdate();
  EXPECT_EQ(engine::PrefsStore::Instance().GetInt("isNoAdd", 0), 1);
}

TEST_F(AdManagerTest, TheNoAdsBuffSkipsInterstitialsOnlyWhileItRuns) {
  const std::int64_t t0 = engine::Clock::FromLocalDateTime({2026, 5, 1, 12, 0, 0});
  engine::Clock::SetFixedTicks(t0);
  Buff::BuffManager::Instance().Init({Buff::BuffType::NoAd});
  AdManager::SetNoAdBuffCheck([] { return Buff::BuffManager::Instance().CheckBuffIsActive(Buff::BuffType::NoAd); });
  ASSERT_TRUE(Buff::BuffManager::Instance().AddBuffTime(Buff::BuffType::NoAd, 60));

  EXPECT_TRUE(ads->isNoAdd());
  EXPECT_FALSE(ads->isForeverNoAdd());
  ads->ShowInterstitialAD();
  EXPECT_EQ(engine::Ads::Record().interstitialShown, 0);

  // The buff was given 60 seconds, so at t0 plus 61 it has run out and the interstitial is shown.
  engine::Clock::SetFixedTicks(t0 + 61 * engine::Clock::kTicksPerSecond);
  EXPECT_FALSE(ads->isNoAdd());
  ads->ShowInterstitialAD();
  EXPECT_EQ(engine::Ads::Record().interstitialShown, 1);
}

TEST_F(AdManagerTest, ThePressAfterTwentyAsksForAnInterstitialAndStartsTheCountAgain) {
  ASSERT_EQ(BaseMonBehaviour::InterstitialAsker(), static_cast<IInterstitialAsker*>(ads));
  // With the limit at 20, presses 1 to 20 only count; the 21st asks and sets the count back to 0.
  for (int i = 0; i < BaseMonBehaviour::PRESSMAXCOUNT; ++i) BaseMonBehaviour::AddPressButtonCount();
  EXPECT_EQ(engine::Ads::Record().interstitialShown, 0);
  BaseMonBehaviour::AddPressButtonCount();
  EXPECT_EQ(engine::Ads::Record().interstitialShown, 1);
  EXPECT_EQ(BaseMonBehaviour::PressButtonCount, 0);
}

TEST_F(AdManagerTest, OneRewardedAdvertisementAtATime) {
  int rewards = 0;
  ads->ShowRewardAd(AdWatchType::Offline, [&] { ++rewards; }, true);
  EXPECT_TRUE(ads->IsRewardAdPlaying());
  // While the first one plays, a second request is turned away with the not-ready toast and its
  // callback is dropped: the total stays at 1.
  ads->ShowRewardAd(AdWatchType::Offline, [&] { ++rewards; }, true);
  EXPECT_EQ(toasts.shown, std::vector<std::string>{kNoReadyText});
  Seconds(1.5);
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(ads->IsRewardAdPlaying());
}

}  // namespace
