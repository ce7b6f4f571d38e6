// The flying reward as the player meets it: the flyer crossing the play screen, its panel, and what
// each kind pays after a watched advertisement (and nothing after a closed one).
#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/ui.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/math/BigNumber.h"
#include "extras/fly/FlyGoldMgr.h"
#include "extras/fly/FlyTestWorld.h"
#include "model/buff/BuffManager.h"
#include "model/player/PlayerManager.h"
#include "platform/ads.h"
#include "platform/clock.h"
#include "platform/enum_names.h"
#include "platform/ui.h"
#include "support/headless_game.h"
#include "support/log_capture.h"
#include "ui/effect/CoinEffectComponent.h"
#include "ui/effect/UIEffect.h"
#include "ui/fly/FlyCamera.h"
#include "ui/fly/FlyReward.h"
#include "ui/fly/UIFlyReward.h"
#include "ui/form/UI.h"
#include "ui/hud/UIMain.h"

namespace {

using engine::AdsMode;
using engine::Clock;
using FlyGold::FlyGoldMgr;
using FlyGold::FlyRewardType;

constexpr int kFps = 60;

// Each test runs a whole headless game with the wall clock frozen at `now`. Frames still advance
// the flyer, its waits and the advertisement, while buff end times can be compared to the exact
// tick.
class FlyRewardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Advertisements and clock are process-wide, so both are set before the game starts and reset
    // again in TearDown, or one test's mode and time would leak into the next.
    engine::Ads::ResetForTests();
    Clock::SetFixedTicks(now);
    game.Start();
    game.Frames(12);
    // The same world object is passed for both of the manager's first two arguments.
    FlyGoldMgr::Instance().Init(&world, &world,
                                {FlyRewardType::Boost, FlyRewardType::Coin, FlyRewardType::Speed,
                                 FlyRewardType::AddCapacity, FlyRewardType::AutoCollect, FlyRewardType::AddItem});
    flyer = UI::Instance()->GetForm<UIMain>(true)->flyReward;
    ASSERT_NE(flyer, nullptr);
  }
  void TearDown() override {
    Clock::ResetForTests();
    engine::Ads::ResetForTests();
  }
  // Adding 0.5 rounds to the nearest frame, since a product such as 60.2 * 60 may fall just under
  // 3612 and lose a frame when truncated.
  void Seconds(double s) { game.Frames(static_cast<int>(s * kFps + 0.5)); }
  bool FlyerShown() const { return flyer->node()->activeInHierarchy(); }
  glm::vec3 FlyerAt() const { return flyer->node()->localPosition(); }
  void Tap() { flyer->node()->Find("bubble")->GetComponent<engine::Button>()->Press(); }
  UIFlyReward* Panel() { return UI::Instance()->GetForm<UIFlyReward>(false); }
  // A closed form can still exist, so existence is not enough: its canvas must be in the list of
  // shown ones.
  bool PanelShowing() {
    UIFlyReward* form = Panel();
    const auto& list = UI::Instance()->ShowUIList();
    return form && std::find(list.begin(), list.end(), form->uiCanvas) != list.end();
  }
  double Gold() { return PlayerInfo::PlayerManager::Instance().Gold(); }
  // Gives -1 when there is no such buff, which cannot be mistaken for a real end time.
  std::int64_t BuffEnd(Buff::BuffType type) {
    Buff::BuffInfo* buff = Buff::BuffManager::Instance().GetBuffInfoByType(type);
    return buff ? buff->BuffEndTime() : -1;
  }

  const std::int64_t now = Clock::FromLocalDateTime({2026, 12, 23, 9, 30, 0});
  HeadlessGame game{"Scenes/RenderTest"};
  FlyTestWorld world;
  FlyReward* flyer = nullptr;
};

TEST_F(FlyRewardTest, TheFlyerComesInWandersLeavesUnclaimedAndComesBackAMinuteLater) {
  EXPECT_FALSE(FlyerShown());
  Seconds(60.2);
  ASSERT_TRUE(FlyGoldMgr::Instance().isFly);
  ASSERT_TRUE(FlyerShown());
  // Local x is measured from the middle of the screen, so the right edge is at 750 / 2 = 375.
  EXPECT_GT(FlyerAt().x, 375);  // enters from beyond the right edge of the 750-wide screen
  const glm::vec3 first = flyer->repePos;
  Seconds(1.9);
  EXPECT_LT(glm::distance(FlyerAt(), first), 15);  // at the first of its three points
  // It wanders to alternating sides for the rest of its half minute.
  bool left = false, right = false;
  // The flyer came out at about 60 s, so these samples run from roughly 2 s to 28 s of its life,
  // inside the 30 s in which it must stay visible.
  for (int i = 0; i < 26; ++i) {
    Seconds(1);
    left |= FlyerAt().x < -150;
    right |= FlyerAt().x > 150;
    ASSERT_TRUE(FlyerShown());
  }
  EXPECT_TRUE(left && right);
  Seconds(4);  // 30 s after it appeared it flies out, for 2 s
  EXPECT_FALSE(FlyerShown());
  EXPECT_FALSE(FlyGoldMgr::Instance().isFly);
  EXPECT_FALSE(flyer->IsMoving());
  EXPECT_GT(std::abs(FlyerAt().x), 375);  // gone over an edge
  // The minute is counted from the end of the flight out, not from its start: this stops just
  // short of it, and the next second passes it.
  Seconds(59.5);
  EXPECT_FALSE(FlyerShown());
  Seconds(1);
  EXPECT_TRUE(FlyerShown());
}

// Twelve rounds, six kinds by two advertisement modes, share one game. Gold and buff ends are
// therefore read afresh before each offer and compared with those readings.
TEST_F(FlyRewardTest, EachKindPaysItsRewardAfterAWatchedAdvertisementAndNothingAfterAClosedOne) {
  using Buff::BuffType;
  struct Case {
    FlyRewardType type;
    const char* label;  // of the kind's own card; nullptr: the card has nothing written
    double gold;
    BuffType buff;
    int items;
  };
  // The table keeps a raw pointer into this string, so it must outlive `cases`. 12 * 300 gives the
  // 3600 expected as gold in the same row.
  const std::string coins = MathSelf::BigNumber(12.0 * 300).ToString();
  const Case cases[] = {
      {FlyRewardType::Coin, coins.c_str(), 3600, BuffType::None, 0},
      {FlyRewardType::Boost, "300s", 0, BuffType::Boost, 0},
      {FlyRewardType::Speed, "300s", 0, BuffType::Speed, 0},
      {FlyRewardType::AddCapacity, "300s", 0, BuffType::Capacity, 0},
      {FlyRewardType::AutoCollect, "300s", 0, BuffType::None, 0},  // the game runs no such buff (warned)
      {FlyRewardType::AddItem, nullptr, 0, BuffType::None, 1},
  };
  LogCapture quiet;
  for (AdsMode ads : {AdsMode::Watch, AdsMode::Close}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(engine::EnumName(c.type) + " " + engine::EnumName(ads));
      engine::Ads::SetMode(ads);
      world.itemsAdded = 0;
      const double gold0 = Gold();
      const std::int64_t end0 = c.buff == BuffType::None ? 0 : BuffEnd(c.buff);
      // Puts the offer out at once instead of waiting a minute for the manager's own.
      FlyGoldMgr::Instance().SetFlyInfo(c.type);
      Seconds(3);
      EXPECT_EQ(flyer->nd_Gold->activeSelf(), c.type == FlyRewardType::Coin);  // coins, or the gift
      EXPECT_EQ(flyer->nd_Gift->activeSelf(), c.type != FlyRewardType::Coin);
      // The press hides the flyer and opens the panel in the same call; no frame is played before
      // the checks.
      Tap();
      EXPECT_FALSE(FlyerShown());
      ASSERT_TRUE(PanelShowing());
      UIFlyReward* panel = Panel();
      // Goes through all six cards, so a card left on from the previous round would fail here.
      for (FlyRewardType t : {FlyRewardType::Coin, FlyRewardType::Boost, FlyRewardType::Speed,
                              FlyRewardType::AddCapacity, FlyRewardType::AutoCollect, FlyRewardType::AddItem})
        EXPECT_EQ(panel->PanelOf(t)->activeSelf(), t == c.type) << engine::EnumName(t);
      if (c.label) {
        ASSERT_NE(panel->MoneyLabel(c.type), nullptr);
        EXPECT_EQ(panel->MoneyLabel(c.type)->text(), c.label);
      }

      panel->OnClick("btnAD");
      Seconds(1.5);  // the advertisement plays a second
      const bool watched = ads == AdsMode::Watch;
      EXPECT_DOUBLE_EQ(Gold() - gold0, watched ? c.gold : 0);
      if (c.buff != BuffType::None) {
        // With the clock frozen, a watched advertisement ends the buff exactly 300 s after `now`.
        // A closed one must leave the earlier reading, even if that is -1.
        EXPECT_EQ(BuffEnd(c.buff), watched ? now + 300 * Clock::kTicksPerSecond : end0);
      }
      EXPECT_EQ(world.itemsAdded, watched ? c.items : 0);
      EXPECT_EQ(PanelShowing(), !watched);  // a closed advertisement leaves the offer claimable
      EXPECT_EQ(FlyGoldMgr::Instance().isFly, !watched);
      // The unclaimed offer has to end here, or it would still be out when the next round sets its
      // own.
      if (!watched) panel->CloseForm();  // forfeits it
      Seconds(0.5);
      EXPECT_FALSE(FlyGoldMgr::Instance().isFly);
    }
  }
}

TEST_F(FlyRewardTest, CoinsFlyToTheCounterAndALateAnswerPaysOnlyItsOwnOffer) {
  // With no watching time the reward is paid within two frames, early enough to find its coin
  // burst still running.
  engine::Ads::SetWatchSeconds(0);
  FlyGoldMgr::Instance().SetFlyInfo(FlyRewardType::Coin);
  Seconds(3);
  Tap();
  const double gold0 = Gold();
  Panel()->OnClick("btnAD");
  game.Frames(2);
  EXPECT_DOUBLE_EQ(Gold() - gold0, 3600);
  UIEffect* bursts = UI::Instance()->GetForm<UIEffect>(true);
  EXPECT_EQ(bursts->node()->GetComponentsInChildren<CoinEffectComponent>(false).size(), 1u);

  // The panel closed while its advertisement played, and a new offer is out when the answer comes.
  engine::Ads::SetWatchSeconds(1);
  Seconds(1);
  FlyGoldMgr::Instance().SetFlyInfo(FlyRewardType::Coin);
  Seconds(3);
  Tap();
  Panel()->OnClick("btnAD");
  Panel()->OnClick("btnAD");  // a second press while it plays asks nothing more
  Panel()->CloseForm();
  Seconds(0.5);
  // The advertisement started half a second ago and lasts one, so its answer arrives about half a
  // second into this new offer. Gold is read before that, so a wrong payment would show.
  FlyGoldMgr::Instance().SetFlyInfo(FlyRewardType::Coin);
  const double gold1 = Gold();
  Seconds(1.5);
  EXPECT_DOUBLE_EQ(Gold(), gold1);
  // One advertisement from the first half and one from the second; the repeated press added none.
  EXPECT_EQ(engine::Ads::Record().rewardedShown, 2);
  EXPECT_TRUE(FlyGoldMgr::Instance().isFly);  // the new offer is untouched
}

TEST_F(FlyRewardTest, TheSceneMarkerShowsGoldForCoinsAndTheGiftForBuffs) {
  engine::Node* n = game.scene().CreateNode("FlyCamera");
  auto* marker = n->AddComponent<FlyCamera>();
  // The marker's children are set by hand before the first offer, because it switches them as soon
  // as SetFlyInfo is called, without a frame in between.
  marker->nd_Gold = n->CreateChild("gold");
  marker->nd_Gift = n->CreateChild("gift");
  for (FlyRewardType type : {FlyRewardType::Coin, FlyRewardType::Speed}) {
    FlyGoldMgr::Instance().SetFlyInfo(type);
    EXPECT_EQ(marker->currentType, type);
    EXPECT_EQ(marker->nd_Gold->activeSelf(), type == FlyRewardType::Coin);
    EXPECT_EQ(marker->nd_Gift->activeSelf(), type != FlyRewardType::Coin);
    // Ends the coin offer so that the next kind starts with none out.
    FlyGoldMgr::Instance().EndOffer();
  }
}


// The marker in front of the camera rides with the flyer and goes with it: left standing, it would
// hang over the town with nothing to tap.
TEST_F(FlyRewardTest, TheSceneMarkerRidesWithTheFlyerAndGoesWhenItGoes) {
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  engine::Node* n = game.scene().CreateNode("FlyCamera", camera->node());
  auto* marker = n->AddComponent<FlyCamera>();
  marker->nd_Gold = n->CreateChild("gold");
  marker->nd_Gift = n->CreateChild("gift");
  const auto markerOnScreen = [&] {
    engine::Node* shown = marker->nd_Gold->activeSelf() ? marker->nd_Gold : marker->nd_Gift;
    return glm::vec2(camera->WorldToScreenPoint(shown->position()));
  };
  const auto flyerOnScreen = [&] {
    const engine::Rect r = engine::RectTransformUtility::ScreenRect(flyer->node()->GetComponent<engine::RectTransform>());
    return glm::vec2(r.x + 0.5f * r.width, r.y + 0.5f * r.height);
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "flown out unclaimed" : "tapped");
    Seconds(60.2);
    ASSERT_TRUE(FlyerShown());
    for (int i = 0; i < 3; ++i) {
      Seconds(1.3);
      EXPECT_TRUE(marker->nd_Gold->activeSelf() || marker->nd_Gift->activeSelf());
      EXPECT_LT(glm::distance(markerOnScreen(), flyerOnScreen()), 2.0f);
    }
    if (round == 0) {
      Seconds(30);
    } else {
      Tap();
      Seconds(0.1);
    }
    EXPECT_FALSE(FlyerShown());
    EXPECT_FALSE(marker->nd_Gold->activeSelf() || marker->nd_Gift->activeSelf());
    if (round == 1) {
      Panel()->CloseForm();
      Seconds(0.5);
    }
  }
}


// While it is out the flyer keeps off the hero in the screen's middle and off the side buttons, at a
// tall and a wide window alike.
TEST_F(FlyRewardTest, TheFlyerKeepsOffTheHeroAndTheSideButtons) {
  const auto rectOf = [](engine::Node* n) {
    return engine::RectTransformUtility::ScreenRect(n->GetComponent<engine::RectTransform>());
  };
  const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
    return std::min(a.xMax(), b.xMax()) > std::max(a.xMin(), b.xMin()) + 1 &&
           std::min(a.yMax(), b.yMax()) > std::max(a.yMin(), b.yMin()) + 1;
  };
  UIMain* hud = UI::Instance()->GetForm<UIMain>(true);
  for (const glm::ivec2 size : {glm::ivec2(450, 800), glm::ivec2(1280, 720)}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    engine::Screen::SetWindowSize(size.x, size.y);
    Seconds(61);
    ASSERT_TRUE(FlyerShown());
    Seconds(2.5);  // in from the edge
    // The hero stands in the middle of the screen; a square of a fifth of its height round it.
    const float h = 0.2f * static_cast<float>(size.y);
    const engine::Rect hero{0.5f * size.x - 0.5f * h, 0.5f * size.y - 0.5f * h, h, h};
    for (int i = 0; i < 100 && FlyerShown() && !flyer->isRecycle; ++i) {
      const engine::Rect at = rectOf(flyer->node()->Find("bubble"));
      EXPECT_FALSE(overlap(at, hero)) << "over the hero at " << at.x << "," << at.y;
      for (const char* button : {"btnTask", "btnAchievement", "btnSetting", "btnSpin", "btnShop"})
        EXPECT_FALSE(overlap(at, rectOf(hud->node()->Find(button)))) << "behind " << button;
      Seconds(0.25);
    }
    Seconds(10);  // flown out
    ASSERT_FALSE(FlyerShown());
  }
  engine::Screen::SetWindowSize(750, 1334);
}

}  // namespace
