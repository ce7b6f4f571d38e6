// The flying reward drawn offscreen over the town: the golden bubble on the play screen, then its
// panel with the coin card. Set TIDY_RENDER_SHOTS to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "extras/fly/FlyGoldMgr.h"
#include "platform/desktop.h"
#include "platform/ui.h"
#include "support/headless_game.h"
#include "support/offscreen_view.h"
#include "ui/fly/FlyReward.h"
#include "ui/fly/UIFlyReward.h"
#include "ui/form/UI.h"
#include "ui/hud/UIMain.h"

namespace {

class FlyRenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 450, kHeight = 800;

  void SetUp() override {
    game.Start();
    std::string why;
    if (!view.Open(game, kWidth, kHeight, &why)) GTEST_SKIP() << why;
  }
  void Frames(int n) { view.Frames(n); }
  void Shoot(const char* name) { ASSERT_TRUE(view.Read(name)); }
  static engine::Rect ScreenRect(BaseUI* form, engine::Node* n) { return OffscreenView::ScreenRect(form, n); }
  // Share of a screen rectangle's pixels that are golden (the bubble) or cream (the panel).
  double Share(const engine::Rect& r, bool (*match)(const std::uint8_t*)) const { return view.Share(r, match); }
  static bool Golden(const std::uint8_t* p) { return p[0] > 200 && p[1] > 150 && p[2] < 140; }
  static bool Cream(const std::uint8_t* p) { return p[0] > 230 && p[1] > 220 && p[2] > 190; }

  HeadlessGame game{"Scenes/Town"};
  OffscreenView view;
};

TEST_F(FlyRenderTest, TheGoldenBubbleCrossesTheTownAndItsPanelShowsTheCoinCard) {
  game.Frames(12);
  UIMain* hud = UI::Instance()->GetForm<UIMain>(true);
  ASSERT_NE(hud, nullptr);
  FlyGold::FlyGoldMgr::Instance().SetFlyInfo(FlyGold::FlyRewardType::Coin);
  Frames(150);  // flown in and wandering
  Shoot("fly_bubble.png");
  const engine::Rect bubble = ScreenRect(hud, hud->flyReward->node()->Find("bubble"));
  EXPECT_GT(bubble.xMin(), 0);
  EXPECT_LT(bubble.xMax(), kWidth);
  EXPECT_GT(Share(bubble, Golden), 0.4) << "a golden bubble on screen";

  hud->flyReward->node()->Find("bubble")->GetComponent<engine::Button>()->Press();
  Frames(30);  // popped in
  Shoot("fly_panel.png");
  UIFlyReward* panel = UI::Instance()->GetForm<UIFlyReward>(true);
  ASSERT_NE(panel, nullptr);
  EXPECT_GT(Share(ScreenRect(panel, panel->node()->Find("panel")), Cream), 0.4) << "the cream card";
  const engine::Rect money = ScreenRect(panel, panel->MoneyLabel(FlyGold::FlyRewardType::Coin)->node());
  EXPECT_GT(money.width, 50);
}

}  // namespace
