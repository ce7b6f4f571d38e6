// The guide line as the player sees it: the town drawn offscreen with a full bag, the line on the
// ground from the hero to the trash can and the can's highlight around it.
// TIDY_RENDER_SHOTS=<folder> keeps the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "gameplay/hero/HumanComponent.h"
#include "gameplay/level/LevelComponent.h"
#include "gameplay/trashcan/TrashCanComponent.h"
#include "goals/guide/GuideManager.h"
#include "platform/camera.h"
#include "platform/desktop.h"
#include "platform/effects.h"
#include "support/headless_game.h"

using namespace K537_Game;

namespace {

struct Rgb {
  int r, g, b;
};

class GuideRender : public ::testing::Test {
 protected:
  static constexpr int kWidth = 450, kHeight = 800;

  void SetUp() override {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Screen::ResetForTests(kWidth, kHeight);
    game.Start();
    game.Frames(132);  // the boot, then the camera settles behind the hero
    engine::DesktopOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.hidden = true;
    o.vsync = false;
    o.msaaSamples = 0;
    std::string error;
    backend = engine::CreateDesktopBackend(game.scene(), o, &error);
    if (!backend) GTEST_SKIP() << "no OpenGL 3.3 context on this machine (" << error << ")";
    backend->SetWindowSize(kWidth, kHeight);
    game.app().loop().SetBackend(backend.get());
  }
  void TearDown() override {
    if (backend) game.app().loop().SetBackend(nullptr);
    backend.reset();
    engine::Screen::ResetForTests();
  }

  void Draw() {
    backend->PumpEvents();
    game.Frame();
    ASSERT_TRUE(backend->ReadPixels(pixels, width, height));
    if (const char* dir = std::getenv("TIDY_RENDER_SHOTS"))
      backend->SaveScreenshot(std::string(dir) + "/" +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
  }
  Rgb At(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  // Pixels of the given kind in a square around a world point.
  template <class Kind>
  int Around(const glm::vec3& world, int half, Kind kind) const {
    const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
    const int cx = static_cast<int>(s.x * width / engine::Screen::width());
    const int cy = static_cast<int>(s.y * height / engine::Screen::height());
    int n = 0;
    for (int y = cy - half; y <= cy + half; ++y)
      for (int x = cx - half; x <= cx + half; ++x) n += kind(At(x, y));
    return n;
  }
  static bool GuideBlue(Rgb c) { return c.b > 200 && c.b > c.r + 60 && c.g > 110; }
  static bool HighlightGold(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 120; }

  HeadlessGame game{"Scenes/Town", 3};
  std::unique_ptr<engine::DesktopBackend> backend;
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
};

TEST_F(GuideRender, AFullBagShowsTheLineToTheLitCan) {
  GuideManager::Instance().SetNextGuide(GuideProgress::None);
  auto* hero = game.scene().FindComponent<HumanComponent>();
  ASSERT_NE(hero, nullptr);
  while (!hero->Data()->BagCapacityIsMax()) hero->Data()->GetRubbish(1);
  hero->RefreshCapacityInfo();
  game.Frames(2);
  auto* line = game.scene().FindComponent<engine::LineRenderer>();
  ASSERT_NE(line, nullptr);
  ASSERT_GE(line->positionCount(), 2);
  Draw();

  // Along the line, between the hero and the can, the ground shows the guide's colour.
  // Every half metre, past the hero's body and short of the can.
  const std::vector<glm::vec3> points = line->WorldPositions();
  float length = 0;
  for (std::size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
  int samples = 0, seen = 0;
  float walked = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const float segment = glm::distance(points[i - 1], points[i]);
    for (float t = 0; t < segment; t += 0.5f) {
      const float along = walked + t;
      if (along < 1.0f || along > length - 1.5f) continue;
      ++samples;
      seen += Around(glm::mix(points[i - 1], points[i], t / segment), 2, GuideBlue) > 0;
    }
    walked += segment;
  }
  ASSERT_GT(samples, 3);
  EXPECT_GE(10 * seen, 9 * samples) << seen << " of " << samples << " points along the line drawn";

  TrashCanComponent* can = nullptr;
  for (auto* level : game.scene().FindComponents<LevelComponent>())
    if (level->WorldID == 1) can = level->node()->GetComponentInChildren<TrashCanComponent>();
  ASSERT_NE(can, nullptr);
  const glm::vec3 rim = can->node()->position() + glm::vec3(0, 0.02f, -1.0f);  // the glow's edge nearest the camera
  EXPECT_GT(Around(rim, 4, HighlightGold), 10) << "the can's highlight shows around it";
}

}  // namespace
