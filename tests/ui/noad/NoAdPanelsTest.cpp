// The no-ads panel bought through, its ad-free countdown, and the lock panel's light and closing
// advertisement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/ads/AdManager.h"
#include "core/events/EventManager.h"
#include "core/message/IMessageSink.h"
#include "core/message/MessageSeam.h"
#include "model/buff/BuffManager.h"
#include "platform/ads.h"
#include "platform/clock.h"
#include "platform/prefs.h"
#include "support/headless_game.h"
#include "support/log_capture.h"
#include "ui/form/UI.h"
#include "ui/noad/UILock.h"
#include "ui/noad/UINoAd.h"

namespace {

using engine::Clock;

struct Toasts : IMessageSink {
  // Each text is copied into a string, since the view passed in need not outlive the call.
  std::vector<std::string> shown;
  void ShowMessage(std::string_view text) override { shown.emplace_back(text); }
};

class NoAdPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Ads::ResetForTests();
    // The clock is fixed before the game starts, so the boot already runs at the test's time and
    // countdowns move only when a test changes it.
    Clock::SetFixedTicks(now);
    game.Start();
    game.Frames(12);
    // Set after the boot frames, so from here on messages go to the recorder and messages of the
    // boot itself are not in it.
    MessageSeam::SetReceiver(&toasts);
  }
  void TearDown() override {
    // The receiver is a raw pointer to a member of this fixture, so it has to be taken out before
    // the fixture is destroyed.
    MessageSeam::SetReceiver(nullptr);
    Clock::ResetForTests();
    engine::Ads::ResetForTests();
  }
  UINoAd* ShowNoAd() {
    UI::Instance()->ShowForm<UINoAd>();
    game.Frames(2);
    return UI::Instance()->GetForm<UINoAd>(true);
  }
  UINoAd_Child* Entry(UINoAd* form, int i) { return form->itemList.at(i); }
  // Steps one frame first, because the label takes up a changed clock or purchase only when the
  // panel updates.
  std::string LeftTime(UINoAd* form) {
    game.Frame();
    return Entry(form, 0)->lb_LeftTime->text();
  }
  void Buy(UINoAd* form, int i) { Entry(form, i)->btn_buy->Press(); }
  AdManager& Ads() { return *AdManager::Instance(); }

  const std::int64_t now = Clock::FromLocalDateTime({2026, 12, 23, 9, 30, 0});
  HeadlessGame game{"Scenes/RenderTest"};
  Toasts toasts;
};

TEST_F(NoAdPanelsTest, BuyingNoAdsForEverSavesTheFlagAndSkipsEveryAdvertisement) {
  UINoAd* form = ShowNoAd();
  ASSERT_EQ(form->itemList.size(), 2u);
  EXPECT_EQ(Entry(form, 0)->productId, AdManager::NOADSLITE);
  EXPECT_EQ(Entry(form, 1)->productId, AdManager::NOADSPLUS);
  ASSERT_FALSE(Ads().isNoAdd());

  // The purchase completes inside the button press: the flag, the toast and the disabled buttons
  // are checked before another frame runs.
  Buy(form, 1);
  EXPECT_TRUE(Ads().isForeverNoAdd());
  EXPECT_EQ(toasts.shown, std::vector<std::string>{"Purchase successful!"});
  EXPECT_FALSE(Entry(form, 0)->btn_buy->interactable);  // nothing more to buy
  EXPECT_FALSE(Entry(form, 1)->btn_buy->interactable);
  // The saved flag is read only after two more frames, so the test does not demand that it is
  // written during the press.
  game.Frames(2);
  EXPECT_EQ(engine::PrefsStore::Instance().GetInt("isNoAdd", 0), 1);

  int rewarded = 0;
  // The reward is still granted when the player is ad-free; only the advertisement is left out, so
  // the callback count is 1 and the shown count 0.
  Ads().ShowRewardAd(AdWatchType::FlyCoin, [&] { ++rewarded; }, true);
  Ads().ShowInterstitialAD();
  Ads().ShowBannerAD();
  EXPECT_EQ(rewarded, 1);  // granted at once
  EXPECT_EQ(engine::Ads::Record().rewardedShown, 0);
  EXPECT_EQ(engine::Ads::Record().interstitialShown, 0);
  EXPECT_EQ(engine::Ads::Record().bannerShown, 0);
}

TEST_F(NoAdPanelsTest, TheTimedProductCountsDownItsWeekAndThenAdvertisementsReturn) {
  UINoAd* form = ShowNoAd();
  EXPECT_EQ(LeftTime(form), "");
  Buy(form, 0);
  EXPECT_TRUE(Ads().isNoAdd());
  EXPECT_FALSE(Ads().isForeverNoAdd());
  EXPECT_EQ(LeftTime(form), "7d00h00m00s");
  struct Case {
    double later;  // seconds after the purchase
    const char* text;
  };
  // Seven days less 5d 2h 3m 4s leaves 1d 21h 56m 56s. The last row stands exactly at the end of
  // the week, where the text is already empty rather than all zeros.
  const Case cases[] = {
      {86400 * 5 + 3600 * 2 + 60 * 3 + 4, "1d21h56m56s"},
      {7 * 86400 - 59, "0d00h00m59s"},
      {7 * 86400, ""},
  };
  for (const Case& c : cases) {
    // Each row counts from the purchase, not from the row before. The seconds are made an integer
    // before the multiplication, so the ticks are computed exactly.
    Clock::SetFixedTicks(now + static_cast<std::int64_t>(c.later) * Clock::kTicksPerSecond);
    EXPECT_EQ(LeftTime(form), c.text) << c.later;
  }
  EXPECT_FALSE(Ads().isNoAdd());
  Ads().ShowInterstitialAD();
  EXPECT_EQ(engine::Ads::Record().interstitialShown, 1);

  // Bought for ever while a timed period still runs: nothing left to count.
  Clock::SetFixedTicks(now);
  // With the clock back at the moment of purchase the timed week is whole again, so the empty
  // label can only come from the permanent flag.
  Ads().SetForeverNoAdd();
  EXPECT_EQ(LeftTime(form), "");
  // 26 hours carry over into 1 day and 2 hours, and single digits are padded to two places except
  // for the days.
  EXPECT_EQ(UINoAd_Child::LeftTimeText(((26 * 60 + 3) * 60 + 4) * Clock::kTicksPerSecond), "1d02h03m04s");
}

TEST_F(NoAdPanelsTest, PurchaseOutcomesAreToastedOnlyWhileThePanelShows) {
  EventManager& bus = EventManager::Instance();
  // Sent while the panel has not been opened: the event has no toast to show for it.
  bus.EmitEvent(EventEnum::PurchaseSuccess, std::string(AdManager::NOADSLITE));
  EXPECT_TRUE(toasts.shown.empty());
  UINoAd* form = ShowNoAd();
  bus.EmitEvent(EventEnum::PurchaseSuccess, std::string(AdManager::NOADSLITE));
  bus.EmitEvent(EventEnum::PurchaseFail, std::string(AdManager::NOADSPLUS));
  EXPECT_EQ(toasts.shown, (std::vector<std::string>{"Purchase successful!", "Purchase failed. Please try again."}));
  form->CloseForm();
  // Gives the panel half a second to finish closing before the next event is sent.
  game.Frames(30);
  toasts.shown.clear();
  bus.EmitEvent(EventEnum::PurchaseFail, std::string("noadsplus"));
  EXPECT_TRUE(toasts.shown.empty());

  // An entry without a product says so when it is refreshed.
  LogCapture logs;
  // The form is kept after closing, so its entry can be changed now and is refreshed when the
  // panel is shown again.
  Entry(form, 1)->productId.clear();
  ShowNoAd();
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "productId is null"));
}

TEST_F(NoAdPanelsTest, TheLockPanelsLightTurnsAndClosingItShowsAnInterstitialUnlessAdFree) {
  UI::Instance()->ShowForm<UILock>();
  UILock* lock = UI::Instance()->GetForm<UILock>(true);
  ASSERT_NE(lock->imgLight, nullptr);
  game.Frames(1);
  const float z0 = glm::degrees(glm::eulerAngles(lock->imgLight->localRotation()).z);
  game.Frames(30);  // half a second: a sixth of a turn
  const float z1 = glm::degrees(glm::eulerAngles(lock->imgLight->localRotation()).z);
  // The angle may wrap between the two readings. The remainder brings the difference into -180 to
  // 180, so a change from 170 to -130, which is -300, counts as 60.
  EXPECT_NEAR(std::remainder(z1 - z0, 360.0f), 60, 2);

  lock->CloseForm();
  game.Frames(30);
  EXPECT_EQ(engine::Ads::Record().interstitialShown, 1);
  Ads().SetForeverNoAdd();
  UI::Instance()->ShowForm<UILock>();
  game.Frames(5);
  lock->CloseForm();
  game.Frames(30);
  // The record is not reset between the two closings, so a count still at 1 means the second one
  // added nothing.
  EXPECT_EQ(engine::Ads::Record().interstitialShown, 1);
}

}  // namespace
