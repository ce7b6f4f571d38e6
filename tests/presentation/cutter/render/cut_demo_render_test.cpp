// The cut demo drawn offscreen after a swipe over each tagged shape: the halves and their caps are
// drawn where they lie, in the colour of the shape they came from.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/camera.h"
#include "platform/desktop.h"
#include "platform/loop.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "presentation/cutter/CutMode.h"
#include "support/log_capture.h"
#include "support/test_assets.h"

namespace {

constexpr int kWidth = 480, kHeight = 320;

TEST(CutDemoRender, SwipedShapesFallApartIntoCappedHalves) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::Screen::ResetForTests(kWidth, kHeight);
  engine::Scene scene;
  engine::DesktopOptions o;
  o.width = kWidth;
  o.height = kHeight;
  o.hidden = true;
  o.vsync = false;
  std::string error;
  auto backend = engine::CreateDesktopBackend(scene, o, &error);
  if (!backend) GTEST_SKIP() << "no OpenGL 3.3 context on this machine (" << error << ")";
  backend->SetWindowSize(kWidth, kHeight);
  engine::FrameLoop loop{scene};
  auto physics = engine::PhysicsWorld::Install(loop);

  LogCapture logs;
  engine::Resources::SetRoot(TestAssetsDir());
  ASSERT_NE(engine::Resources::LoadScene("Scenes/CutDemo", scene), nullptr);
  EXPECT_EQ(logs.Count(engine::log::Level::Error), 0);
  loop.Step(1.0 / 60.0);
  auto* cutter = scene.FindByName("Cutter")->GetComponent<CutMode>();
  const engine::Camera& camera = *engine::Camera::main();

  // A slanted swipe over each tagged shape, and one over the untagged cone.
  const char* shapes[] = {"Crate", "Melon", "Log", "Cone"};
  for (const char* name : shapes) {
    const glm::vec2 at(camera.WorldToScreenPoint(scene.FindByName(name)->position()));
    cutter->_startPos = glm::vec3(at + glm::vec2(-40, -16), 0);
    cutter->_endPos = glm::vec3(at + glm::vec2(40, 16), 0);
    const int before = cutter->newObjNum;
    cutter->Cast();
    // Push the new half away along the cut so both caps show.
    if (cutter->newObjNum > before) {
      engine::Node* piece = scene.FindByName("newObj" + std::to_string(before));
      piece->SetPosition(piece->position() - cutter->_planeNormal * 0.35f);
    }
  }
  EXPECT_EQ(cutter->newObjNum, 3);
  EXPECT_FALSE(scene.FindByName("Cone")->GetComponent<engine::MeshRenderer>()->geometry);

  std::vector<std::uint8_t> pixels;
  int w = 0, h = 0;
  for (int i = 0; i < 2; ++i) {
    backend->PumpEvents();
    backend->Render();
  }
  ASSERT_TRUE(backend->ReadPixels(pixels, w, h));
  if (const char* dir = std::getenv("TIDY_RENDER_SHOTS")) backend->SaveScreenshot(std::string(dir) + "/CutDemo.png");
  EXPECT_GE(engine::RenderStats::Last().drawCalls, 6);

  // Each piece shows its shape's colour at its own centre.
  auto pixel = [&](glm::vec3 world) {
    const glm::vec3 s = camera.WorldToScreenPoint(world);
    const int x = std::clamp(static_cast<int>(s.x), 0, w - 1), y = std::clamp(h - 1 - static_cast<int>(s.y), 0, h - 1);
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
    return glm::ivec3(p[0], p[1], p[2]);
  };
  for (int i = 0; i < 3; ++i) {
    engine::Node* piece = scene.FindByName("newObj" + std::to_string(i));
    const auto& g = *piece->GetComponent<engine::MeshRenderer>()->geometry;
    const glm::vec3 centre = glm::vec3(piece->localToWorldMatrix() * glm::vec4(0.5f * (g.boundsMin() + g.boundsMax()), 1));
    const glm::ivec3 c = pixel(centre);
    const glm::vec4 want = piece->GetComponent<engine::MeshRenderer>()->color;
    // The brightest channel of the colour is the brightest on screen, whatever the light does.
    const int wantMax = want.r >= want.g && want.r >= want.b ? 0 : (want.g >= want.b ? 1 : 2);
    const int gotMax = c.r >= c.g && c.r >= c.b ? 0 : (c.g >= c.b ? 1 : 2);
    EXPECT_EQ(gotMax, wantMax) << piece->name() << " " << c.r << "," << c.g << "," << c.b;
  }
  engine::Screen::ResetForTests();
}

}  // namespace
