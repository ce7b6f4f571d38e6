// The no-ads and lock panels drawn offscreen over the town: each a cream card over the shade, with
// its texts legible. Set TIDY_RENDER_SHOTS to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/ui.h"
#include "support/headless_game.h"
#include "support/offscreen_view.h"
#include "ui/form/UI.h"
#include "ui/noad/UILock.h"
#include "ui/noad/UINoAd.h"

namespace {

class NoAdRenderTest : public ::testing::Test {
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
  // Share of a screen rectangle's pixels that are cream (a card) or dark (its letters).
  double Share(const engine::Rect& r, bool (*match)(const std::uint8_t*)) const { return view.Share(r, match); }
  static bool Dark(const std::uint8_t* p) { return p[0] + p[1] + p[2] < 300; }
  static bool Cream(const std::uint8_t* p) { return p[0] > 230 && p[1] > 220 && p[2] > 190; }

  HeadlessGame game{"Scenes/Town"};
  OffscreenView view;
};

TEST_F(NoAdRenderTest, BothPanelsAreCreamCardsWithLegibleTexts) {
  game.Frames(12);
  UI::Instance()->ShowForm<UINoAd>();
  Frames(30);
  Shoot("noad_panel.png");
  UINoAd* noad = UI::Instance()->GetForm<UINoAd>(true);
  EXPECT_GT(Share(ScreenRect(noad, noad->node()->Find("panel")), Cream), 0.3);
  EXPECT_GT(Share(ScreenRect(noad, noad->node()->Find("panel/items/lite/lb_title")), Dark), 0.03) << "the product's name";
  noad->CloseForm();
  Frames(20);

  UI::Instance()->ShowForm<UILock>();
  Frames(30);
  Shoot("lock_panel.png");
  UILock* lock = UI::Instance()->GetForm<UILock>(true);
  EXPECT_GT(Share(ScreenRect(lock, lock->node()->Find("panel")), Cream), 0.3);
  EXPECT_GT(Share(ScreenRect(lock, lock->node()->Find("panel/lb_text")), Dark), 0.03) << "the lock's message";
}

}  // namespace
