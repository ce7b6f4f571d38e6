// The ads manager as the booted game has it: on the GameManager object, asked by the press counter,
// and answering the gameplay's rewarded advertisements (the hero's tool pickup).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boot/GameManager.h"
#include "core/ads/AdManager.h"
#include "core/message/MessageSeam.h"
#include "gameplay/common/RewardAdGate.h"
#include "model/buff/BuffManager.h"
#include "platform/ads.h"
#include "Toasts.h"
#include "support/headless_game.h"

namespace {

class AdsInTheGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Ads::ResetForTests();
    game.Start();
    game.Frames(12);
    MessageSeam::SetReceiver(&toasts);
  }
  void TearDown() override {
    MessageSeam::SetReceiver(nullptr);
    engine::Ads::ResetForTests();
  }

  Toasts toasts;
  HeadlessGame game{"Scenes/RenderTest"};
};

TEST_F(AdsInTheGameTest, TheBootPutsTheAdsManagerOnTheGameManagerAndBehindThePressCounter) {
  AdManager* ads = AdManager::Instance();
  ASSERT_NE(ads, nullptr);
  ASSERT_NE(K537_Game::GameManager::Instance(), nullptr);
  EXPECT_EQ(ads->node(), K537_Game::GameManager::Instance()->node());
  EXPECT_EQ(BaseMonBehaviour::InterstitialAsker(), static_cast<IInterstitialAsker*>(ads));

  // The boot tells the ads manager about the no-ads buff.
  ASSERT_TRUE(Buff::BuffManager::Instance().AddBuffTime(Buff::BuffType::NoAd, 60));
  EXPECT_TRUE(ads->isNoAdd());
}

TEST_F(AdsInTheGameTest, TheToolPickupWaitsForTheAdvertisementUnderItsOwnPlacement) {
  int taken = 0;
  K537_Game::RewardAdGate::ShowRewardAd("AddBattery", true, [&] { ++taken; });
  EXPECT_EQ(taken, 0);
  game.Frames(90);
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(engine::Ads::Record().lastPlacement, "AddBattery");

  engine::Ads::SetMode(engine::AdsMode::NotReady);
  K537_Game::RewardAdGate::ShowRewardAd("AddBattery", true, [&] { ++taken; });
  game.Frames(90);
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(toasts.shown, std::vector<std::string>{"No video is ready yet. Please try again later."});
}

}  // namespace
