// The welcome-back panels as the player meets them: the game booted on a save that was last seen a
// while ago, the panel opened by the boot's own check, its buttons pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math/BigNumber.h"
#include "core/message/IMessageSink.h"
#include "core/message/MessageSeam.h"
#include "extras/offline/OffLineManager.h"
#include "model/player/PlayerManager.h"
#include "model/world/WorldManager.h"
#include "platform/ads.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "support/headless_game.h"
#include "support/log_capture.h"
#include "ui/effect/CoinEffectComponent.h"
#include "ui/effect/UIEffect.h"
#include "ui/form/UI.h"
#include "ui/offline/UIOffline.h"
#include "ui/offline/UIOffline2.h"

namespace {

using engine::AdsMode;
using engine::Clock;

constexpr const char* kNoReadyText = "No video is ready yet. Please try again later.";

struct Toasts : IMessageSink {
  std::vector<std::string> shown;
  // Copies the text, since a string_view need not outlive the call.
  void ShowMessage(std::string_view text) override { shown.emplace_back(text); }
};

class UIOfflineTest : public ::testing::Test {
 protected:
  // The clock is pinned before any boot, so the time away is exactly what Boot() writes and does
  // not grow while the test runs.
  void SetUp() override {
    engine::Ads::ResetForTests();
    Clock::SetFixedTicks(now);
  }
  void TearDown() override {
    // The game goes first, while the clock is still pinned and the receiver still set. The
    // receiver is then cleared because it points at a member of this fixture.
    game.reset();
    MessageSeam::SetReceiver(nullptr);
    Clock::ResetForTests();
    engine::Ads::ResetForTests();
  }

  // Boots on a save last seen `away` seconds ago (0: a first run), with this many diamonds.
  void Boot(std::int64_t away, int diamonds = 0) {
    // Destroys the old game before the next one is built. The assignment alone would construct the
    // new one while the old still lived.
    game.reset();
    game = std::make_unique<HeadlessGame>("Scenes/RenderTest");
    game->Start();
    // Written after Start() but before the first frames, in which the boot checks it. For 61
    // seconds this is now minus 61 times the ticks of a second, as decimal text.
    if (away)
      engine::PrefsStore::Instance().SetString("SaveLastLoginTime", std::to_string(now - away * Clock::kTicksPerSecond));
    game->Frames(12);
    // Connected only after the boot, so the list holds just the toasts that the test itself
    // causes.
    MessageSeam::SetReceiver(&toasts);
    toasts.shown.clear();
    // Adding the difference sets the balance to the wanted number whatever the save began with.
    Wallet().AddDiamond(diamonds - Wallet().Diamond());
    // The baseline for Earned(), taken after the boot's frames so that only later payments count.
    gold0 = Wallet().Gold();
    rate = K537_Game::WorldManager::Instance().ProduceSpeedSec();
  }
  PlayerInfo::IGoldInterface& Wallet() { return PlayerInfo::PlayerManager::Instance().GoldInterface(); }
  double Earned() { return Wallet().Gold() - gold0; }
  template <class T>
  bool Showing() {
    // It is not enough that the form exists; its canvas must also be in the list of shown ones.
    T* form = UI::Instance()->GetForm<T>(false);
    const auto& list = UI::Instance()->ShowUIList();
    return form && std::find(list.begin(), list.end(), form->uiCanvas) != list.end();
  }
  std::string MoneyLabel(BaseOfflineUI* form) { return form && form->lb_money ? form->lb_money->text() : "<none>"; }

  const std::int64_t now = Clock::FromLocalDateTime({2026, 12, 23, 9, 30, 0});
  LogCapture quiet;  // the boot's "offlineTime" warnings are expected
  std::unique_ptr<HeadlessGame> game;
  Toasts toasts;
  double gold0 = 0;
  double rate = 0;
};

TEST_F(UIOfflineTest, EachChoicePaysItsMultipleOfTheTimeAwayOrLeavesThePanelOpen) {
  struct Case {
    const char* button;
    AdsMode ads;
    int diamonds;
    double multiple;  // of the production of the 61 s away
    int diamondsAfter;
    bool stillOpen;
    const char* toast;
  };
  // The plain amount is twice the production, an advertisement makes it four times and diamonds
  // six. The diamond choice costs 50: 60 leaves 10, while 49 is refused and stays untouched.
  const Case cases[] = {
      {"btnClose", AdsMode::Watch, 0, 2, 0, false, nullptr},
      {"escape", AdsMode::Watch, 0, 2, 0, false, nullptr},  // back takes the plain amount, never drops it
      {"btnAD", AdsMode::Watch, 0, 4, 0, false, nullptr},
      {"btnAD", AdsMode::NotReady, 0, 0, 0, true, kNoReadyText},
      {"btnAD", AdsMode::Close, 0, 0, 0, true, nullptr},
      {"btnDiamond", AdsMode::Watch, 60, 6, 10, false, nullptr},
      {"btnDiamond", AdsMode::Watch, 49, 0, 49, true, "Not much diamonds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + engine::EnumName(c.ads) + " with " + std::to_string(c.diamonds));
    Boot(61, c.diamonds);
    engine::Ads::SetMode(c.ads);
    ASSERT_GT(rate, 0);
    ASSERT_TRUE(Showing<UIOffline>());
    UIOffline* form = UI::Instance()->GetForm<UIOffline>(true);
    // The label shows the plain, doubled amount, whichever button is pressed afterwards.
    EXPECT_EQ(MoneyLabel(form), MathSelf::BigNumber(2 * rate * 61).ToString());

    if (std::string(c.button) == "escape") {
      engine::Input::InjectKey(engine::KeyCode::Escape, true);
      engine::Input::BeginFrame();
      game->Frame();
      // The key is released again so that it is not still held down when the next case boots.
      engine::Input::InjectKey(engine::KeyCode::Escape, false);
      engine::Input::BeginFrame();
    } else {
      form->OnClick(c.button);
    }
    game->Frames(90);  // an advertisement plays a second
    EXPECT_DOUBLE_EQ(Earned(), c.multiple * rate * 61);
    EXPECT_EQ(Wallet().Diamond(), c.diamondsAfter);
    EXPECT_EQ(Showing<UIOffline>(), c.stillOpen);
    EXPECT_EQ(toasts.shown, c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
  }
}

TEST_F(UIOfflineTest, AFirstRunOffersNothingAndStartsTheLastSeenClock) {
  Boot(0);
  EXPECT_FALSE(Showing<UIOffline>());
  // Still 0 after the boot's frames: the time is first stored some frames later, and with the
  // pinned clock it then equals now exactly.
  EXPECT_EQ(Offline::OffLineManager::Instance().SaveLastLoginTime.Data(), 0);
  game->Frames(130);
  EXPECT_EQ(Offline::OffLineManager::Instance().SaveLastLoginTime.Data(), now);
}

TEST_F(UIOfflineTest, AnAdvertisementThatEndsAfterThePlainAmountWasTakenPaysNothingMore) {
  Boot(3 * 3600);
  UIOffline* form = UI::Instance()->GetForm<UIOffline>(true);
  ASSERT_NE(form, nullptr);
  // The advertisement is started first and is still running when the plain amount is taken. The
  // frames below let it end, and the record confirms that it was really shown.
  form->OnClick("btnAD");
  form->OnClick("btnClose");
  // The coins fly from the panel to the header.
  UIEffect* bursts = UI::Instance()->GetForm<UIEffect>(true);
  ASSERT_NE(bursts, nullptr);
  EXPECT_EQ(bursts->node()->GetComponentsInChildren<CoinEffectComponent>(false).size(), 1u);
  game->Frames(90);
  EXPECT_DOUBLE_EQ(Earned(), 2 * rate * 300);  // capped at five minutes
  EXPECT_EQ(engine::Ads::Record().rewardedShown, 1);
}

TEST_F(UIOfflineTest, ThePlainPanelPaysTheCappedProductionAfterAnAdvertisementOnly) {
  Boot(0);
  // This panel takes its seconds as an int, and its label shows the production once, not doubled.
  UI::Instance()->ShowForm(FormType::Of<UIOffline2>(), {std::any(61)});
  UIOffline2* form = UI::Instance()->GetForm<UIOffline2>(true);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(MoneyLabel(form), MathSelf::BigNumber(rate * 61).ToString());
  form->OnClick("btnAD");
  game->Frames(90);
  EXPECT_DOUBLE_EQ(Earned(), rate * 61);
  EXPECT_FALSE(Showing<UIOffline2>());
}

TEST_F(UIOfflineTest, APanelShownWithoutItsSecondsSaysSoAndCloses) {
  Boot(0);
  // Created after the boot, so that the count of errors covers only the two panels.
  LogCapture logs;
  // A std::any gives its value back only as the exact type it holds, so an int counts as no
  // seconds at all. The second panel gets no argument; each logs one error.
  UI::Instance()->ShowForm(FormType::Of<UIOffline>(), {std::any(61)});  // an int, not the 64-bit seconds
  UI::Instance()->ShowForm(FormType::Of<UIOffline2>(), {});
  game->Frames(30);
  EXPECT_EQ(logs.Count(engine::log::Level::Error), 2);
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "没有消息内容"));
  EXPECT_FALSE(Showing<UIOffline>());
  EXPECT_FALSE(Showing<UIOffline2>());
  // The closed form can still be fetched, and pressing its button must pay nothing.
  UI::Instance()->GetForm<UIOffline>(true)->OnClick("btnClose");
  EXPECT_DOUBLE_EQ(Earned(), 0);
}

}  // namespace
