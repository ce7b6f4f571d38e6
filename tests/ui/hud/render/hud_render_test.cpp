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
#include "ui/form/UI.h"
#include "ui/hud/TimeProgress.h"
#include "ui/hud/UIMessage.h"
#include "ui/hud/UIPlayer.h"

namespace {

class HudRenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 450, kHeight = 800;  // the desktop window's own size

  void SetUp() override {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    game.Start();
    engine::DesktopOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.hidden = true;
    o.vsync = false;
    o.adaptiveMsaa = false;
    std::string error;
    desktop = engine::CreateDesktopBackend(game.scene(), o, &error);
    if (!desktop) GTEST_SKIP() << "no OpenGL 3.3 context on this machine (" << error << ")";
    desktop->SetWindowSize(kWidth, kHeight);
    game.app().loop().SetBackend(desktop.get());
  }
  void TearDown() override {
    game.app().loop().SetBackend(&game.backend);
    desktop.reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      desktop->PumpEvents();
      game.Frame();
    }
  }
  // A node's rectangle on the screen (origin bottom left).
  engine::Rect ScreenRect(BaseUI* form, engine::Node* n) {
    glm::vec3 corners[4];
    n->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    const engine::Camera* cam = form->uiCanvas->canvas->EventCamera();
    const glm::vec2 a = engine::RectTransformUtility::WorldToScreenPoint(cam, corners[0]);
    const glm::vec2 b = engine::RectTransformUtility::WorldToScreenPoint(cam, corners[2]);
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }
  // Pixels of a screen rectangle that are light (text) and dark (panel).
  void Count(const engine::Rect& r, int& light, int& dark) {
    light = dark = 0;
    for (int y = int(r.yMin()) + 2; y < int(r.yMax()) - 2; ++y)
      for (int x = int(r.xMin()) + 2; x < int(r.xMax()) - 2; ++x) {
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
        const int sum = p[0] + p[1] + p[2];
        light += sum > 600;
        dark += sum < 180;
      }
  }

  HeadlessGame game{"Scenes/Town"};
  std::unique_ptr<engine::DesktopBackend> desktop;
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
};

TEST_F(HudRenderTest, AToastAndABuffTimerReadClearlyOverTheTown) {
  game.Frames(12);  // boot headless-fast; only the frames that matter are drawn
  Buff::BuffManager::Instance().AddBuffTime(Buff::BuffType::Boost, 300);
  Buff::BuffManager::Instance().AddBuffTime(Buff::BuffType::Capacity, 95);
  MessageSeam::Show("Not much cash");
  Frames(30);  // popped in, holding
  ASSERT_TRUE(desktop->ReadPixels(pixels, width, height));
  if (const char* dir = std::getenv("TIDY_RENDER_SHOTS")) desktop->SaveScreenshot(std::string(dir) + "/hud_toast_and_buff.png");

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
