#include <gtest/gtest.h>

#include <string>

#include "model/player/PlayerManager.h"
#include "platform/ui.h"
#include "support/headless_game.h"
#include "support/log_capture.h"
#include "ui/form/UI.h"
#include "ui/hud/UIPlayer.h"

namespace {

// The header as the boot opens it, on a fresh save.
class UIPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Start();
    game.Frames(12);  // the loading wait, the nested boot, the first frames in play
    player = UI::Instance()->GetForm<UIPlayer>(true);
  }
  std::string Label(const char* path) const {
    engine::Node* n = player->node()->Find(path);
    auto* text = n ? n->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<no text at " + std::string(path) + ">";
  }
  PlayerInfo::WorldGoldManager& Wallet() { return *PlayerInfo::PlayerManager::Instance().GoldManager(); }

  HeadlessGame game{"Scenes/RenderTest"};
  UIPlayer* player = nullptr;
};

TEST_F(UIPlayerTest, TheBootShowsTheHeaderAndOffersItsCountersToTheRewardEffects) {
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->node()->activeInHierarchy());
  ASSERT_NE(player->goldNode, nullptr);
  ASSERT_NE(player->diamondNode, nullptr);
  EXPECT_EQ(UI::Instance()->EffectInterface(), static_cast<IEffectInterface*>(player));
  EXPECT_EQ(UI::Instance()->EffectInterface()->EffectGoldEndPos(), player->goldNode);
  EXPECT_EQ(UI::Instance()->EffectInterface()->EffectDiamondEndPos(), player->diamondNode);
}

TEST_F(UIPlayerTest, TheCountersFollowTheWalletWithinAFrame) {
  ASSERT_NE(player, nullptr);
  ASSERT_NE(PlayerInfo::PlayerManager::Instance().GoldManager(), nullptr);
  struct Case {
    double addGold;
    int addDiamond;
    const char* gold;     // money as money is written everywhere
    const char* diamond;  // a plain count
  };
  // Amounts are added one after another, so each row's expectation includes the rows before it.
  const Case cases[] = {
      {-Wallet().Gold(), -Wallet().Diamond(), "0", "0"},
      {325, 7, "325", "7"},
      {1234 - 325, 1000, "1.23K", "1007"},
      {1.5e6 - 1234, 0, "1.5M", "1007"},
      {-1.5e6, -1007, "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gold);
    Wallet().AddGold(c.addGold);
    Wallet().AddDiamond(c.addDiamond);
    game.Frame();
    EXPECT_EQ(Label("header/gold/lb_gold"), c.gold);
    EXPECT_EQ(Label("header/diamond/lb_diamond"), c.diamond);
  }
}

}  // namespace
