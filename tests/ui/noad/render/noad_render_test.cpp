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
#include "ui/form/UI.h"
#include "ui/noad/UILock.h"
#include "ui/noad/UINoAd.h"

namespace {

class NoAdRenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 450, kHeight = 800;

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
  void Shoot(const char* name) {
    ASSERT_TRUE(desktop->ReadPixels(pixels, width, height));
    if (const char* dir = std::getenv("TIDY_RENDER_SHOTS")) desktop->SaveScreenshot(std::string(dir) + "/" + name);
  }
  engine::Rect ScreenRect(BaseUI* form, engine::Node* n) {
    glm::vec3 corners[4];
    n->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    const engine::Camera* cam = form->uiCanvas->canvas->EventCamera();
    const glm::vec2 a = engine::RectTransformUtility::WorldToScreenPoint(cam, corners[0]);
    const glm::vec2 b = engine::RectTransformUtility::WorldToScreenPoint(cam, corners[2]);
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }
  // Share of a screen rectangle's pixels that are cream (a card) or dark (its letters).
  double Share(const engine::Rect& r, bool (*match)(const std::uint8_t*)) {
    int hits = 0, all = 0;
    for (int y = int(r.yMin()) + 4; y < int(r.yMax()) - 4; ++y)
      for (int x = int(r.xMin()) + 4; x < int(r.xMax()) - 4; ++x) {
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        ++all;
        hits += match(&pixels[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4]);
      }
    return all ? double(hits) / all : 0;
  }
  static bool Dark(const std::uint8_t* p) { return p[0] + p[1] + p[2] < 300; }
  static bool Cream(const std::uint8_t* p) { return p[0] > 230 && p[1] > 220 && p[2] > 190; }

  HeadlessGame game{"Scenes/Town"};
  std::unique_ptr<engine::DesktopBackend> desktop;
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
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
