// The play screen drawn offscreen with a toast and a running buff: both must be legible over the
// town. Set TIDY_RENDER_SHOTS to a folder to keep the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/message/MessageSeam.h"
#include "model/buff/BuffManager.h"
#include "platform/desktop.h"
#include "platform/ui.h"
#include "support/headless_game.h"
#include "support/offscreen_view.h"
#include "ui/form/UI.h"
#include "ui/hud/TimeProgress.h"
#include "ui/hud/UIMessage.h"
#include "ui/hud/UIPlayer.h"

namespace {

class HudRenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 450, kHeight = 800;  // the desktop window's own size

  void SetUp() override {
    game.Start();
    std::string why;
    if (!view.Open(game, kWidth, kHeight, &why)) GTEST_SKIP() << why;
  }
  void Frames(int n) { view.Frames(n); }
  static engine::Rect ScreenRect(BaseUI* form, engine::Node* n) { return OffscreenView::ScreenRect(form, n); }
  // Pixels of a screen rectangle that are light (text) and dark (panel).
  void Count(const engine::Rect& r, int& light, int& dark) {
    light = dark = 0;
    for (int y = int(r.yMin()) + 2; y < int(r.yMax()) - 2; ++y)
      for (int x = int(r.xMin()) + 2; x < int(r.xMax()) - 2; ++x) {
        const std::uint8_t* p = view.Pixel(x, y);
        if (!p) continue;
        const int sum = p[0] + p[1] + p[2];
        light += sum > 600;
        dark += sum < 180;
      }
  }

  HeadlessGame game{"Scenes/Town"};
  OffscreenView view;
};

TEST_F(HudRenderTest, AToastAndABuffTimerReadClearlyOverTheTown) {
  game.Frames(12);  // boot headless-fast; only the frames that matter are drawn
  Buff::BuffManager::Instance().AddBuffTime(Buff::BuffType::Boost, 300);
  Buff::BuffManager::Instance().AddBuffTime(Buff::BuffType::Capacity, 95);
  MessageSeam::Show("Not much cash");
  Frames(30);  // popped in, holding
  ASSERT_TRUE(view.Read("hud_toast_and_buff.png"));

  UIMessage* toast = UI::Instance()->GetForm<UIMessage>(true);
  UIPlayer* header = UI::Instance()->GetForm<UIPlayer>(true);
  ASSERT_NE(toast, nullptr);
  ASSERT_NE(header, nullptr);
  auto* timers = header->node()->GetComponent<TimeProgress>();
  ASSERT_NE(timers, nullptr);
  int light = 0, dark = 0;
  const engine::Rect panel = ScreenRect(toast, toast->bg);
  Count(panel, light, dark);
  const int area = int(panel.width * panel.height);
  EXPECT_GT(dark, area / 2) << "a dark panel behind the message";
  EXPECT_GT(light, area / 100) << "light letters on it";
  Count(ScreenRect(header, timers->lb_BoostTime->node()), light, dark);
  EXPECT_GT(light, 30) << "the boost's time is written";
  EXPECT_FALSE(timers->Speed->activeInHierarchy());
}

}  // namespace
