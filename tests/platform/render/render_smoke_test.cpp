// Draws known scenes offscreen and checks the picture where the answer does not depend on the driver:
// the sky in a corner, a lit object where it must be, its shadow darker than the open ground.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/camera.h"
#include "platform/desktop.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "support/log_capture.h"
#include "support/test_assets.h"

namespace {

struct Rgb {
  int r, g, b;
  int Luma() const { return (r * 299 + g * 587 + b * 114) / 1000; }
};

class RenderSmoke : public ::testing::Test {
 protected:
  void SetUp() override {
    // Build machines have no display: SDL's offscreen driver (EGL) draws without one.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Screen::ResetForTests(kWidth, kHeight);
    scene_ = std::make_unique<engine::Scene>();
    engine::DesktopOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.hidden = true;
    o.vsync = false;
    std::string error;
    backend_ = engine::CreateDesktopBackend(*scene_, o, &error);
    if (!backend_) GTEST_SKIP() << "no OpenGL 3.3 context on this machine (" << error << ")";
    backend_->SetWindowSize(kWidth, kHeight);
  }

  void TearDown() override {
    backend_.reset();
    scene_.reset();
    Screen::ResetForTests();
  }

  using Screen = engine::Screen;

  engine::Node* Shape(const char* name, engine::PrimitiveType type, glm::vec3 pos, glm::vec3 scale, glm::vec4 color) {
    engine::Node* n = scene_->CreateNode(name);
    n->SetLocalPosition(pos);
    n->SetLocalScale(scale);
    auto* r = n->AddComponent<engine::MeshRenderer>();
    r->mesh = type;
    r->color = color;
    return n;
  }

  // Ground, a red box at the origin, a sun from the left (shadows fall towards +X), a camera in front.
  engine::Camera* BuildBoxScene() {
    engine::Node* cam = scene_->CreateNode("Main Camera");
    cam->SetTag("MainCamera");
    // Tilted so the top of the picture clears the ground: the corner is sky.
    cam->SetLocalPosition({0, 3.5f, -9});
    cam->SetLocalEulerAngles({18, 0, 0});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 40;
    engine::Node* sun = scene_->CreateNode("Sun");
    sun->SetLocalEulerAngles({50, 90, 0});
    sun->AddComponent<engine::Light>()->shadowStrength = 0.7f;
    Shape("Ground", engine::PrimitiveType::Plane, {0, 0, 0}, {2, 1, 2}, {0.6f, 0.6f, 0.6f, 1});
    Shape("Box", engine::PrimitiveType::Box, {0, 0.5f, 0}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1});
    return camera;
  }

  void Draw(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      backend_->PumpEvents();
      backend_->Render();
    }
    ASSERT_TRUE(backend_->ReadPixels(pixels_, width_, height_));
    // To look at what a test saw: TIDY_RENDER_SHOTS=/some/folder
    if (const char* dir = std::getenv("TIDY_RENDER_SHOTS"))
      backend_->SaveScreenshot(std::string(dir) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
  }

  // The pixel under a screen point (origin bottom left, as the camera reports it).
  Rgb At(glm::vec3 screen) const {
    const int x = std::clamp(static_cast<int>(screen.x), 0, width_ - 1);
    const int y = std::clamp(height_ - 1 - static_cast<int>(screen.y), 0, height_ - 1);
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2]};
  }
  Rgb AtWorld(const engine::Camera& c, glm::vec3 world) const { return At(c.WorldToScreenPoint(world)); }

  static constexpr int kWidth = 240, kHeight = 400;
  std::unique_ptr<engine::Scene> scene_;
  std::unique_ptr<engine::DesktopBackend> backend_;
  std::vector<std::uint8_t> pixels_;
  int width_ = 0, height_ = 0;
};

TEST_F(RenderSmoke, SkyLitBoxAndShadow) {
  engine::Camera* camera = BuildBoxScene();
  Draw();
  ASSERT_EQ(width_, kWidth);
  ASSERT_EQ(height_, kHeight);

  // The top corner is sky: a colour between the settings' horizon and top colours.
  const auto& env = engine::RenderSettings::Current();
  const Rgb corner = At({1, static_cast<float>(kHeight - 2), 0});
  const int got[3] = {corner.r, corner.g, corner.b};
  for (int i = 0; i < 3; ++i) {
    const float a = env.skyTopColor[i] * 255, b = env.skyHorizonColor[i] * 255;
    EXPECT_GE(got[i], std::min(a, b) - 8) << "channel " << i;
    EXPECT_LE(got[i], std::max(a, b) + 8) << "channel " << i;
  }
  EXPECT_GT(corner.b, corner.r) << "the sky is blue";

  // The box's top face faces the sun: clearly red.
  const Rgb boxTop = AtWorld(*camera, {0, 1.0f, 0});
  EXPECT_GT(boxTop.r, boxTop.g + 80) << boxTop.r << "," << boxTop.g << "," << boxTop.b;
  EXPECT_GT(boxTop.r, boxTop.b + 80);

  // Its shadow falls on the +X side; the -X side of the ground is in the sun.
  const Rgb shadow = AtWorld(*camera, {0.9f, 0, 0});
  const Rgb sunny = AtWorld(*camera, {-1.5f, 0, 0});
  EXPECT_LT(shadow.Luma(), sunny.Luma() * 0.8) << "shadow " << shadow.Luma() << " sunny " << sunny.Luma();
  // Grey stays grey in and out of the shadow: nothing tints the ground.
  EXPECT_NEAR(sunny.r, sunny.b, 40);
}

// The screen reaches the window the same whatever its samples and resolution: drawn at the window's
// size or at half of it and scaled up, with anti-aliasing or without.
TEST_F(RenderSmoke, TheScreenReachesTheWindowAtAnySamplesAndResolution) {
  engine::Camera* camera = BuildBoxScene();
  for (const int samples : {4, 0}) {
    for (const int divisor : {1, 2}) {
      SCOPED_TRACE(std::to_string(samples) + " samples, 1/" + std::to_string(divisor) + " of the window");
      backend_->SetMsaaSamples(samples);
      Screen::SetResolution(kWidth / divisor, kHeight / divisor, false);
      Draw();
      ASSERT_EQ(backend_->MsaaSamples(), samples);
      ASSERT_EQ(Screen::width(), kWidth / divisor);
      ASSERT_EQ(width_, kWidth);
      const Rgb corner = At({1, static_cast<float>(kHeight - 2), 0});
      EXPECT_GT(corner.b, corner.r + 40) << "the sky is blue";
      const Rgb boxTop = At(camera->WorldToScreenPoint({0, 1.0f, 0}) * static_cast<float>(divisor));
      EXPECT_GT(boxTop.r, boxTop.g + 80) << boxTop.r << "," << boxTop.g << "," << boxTop.b;
      const Rgb ground = At(camera->WorldToScreenPoint({-1.5f, 0, 0}) * static_cast<float>(divisor));
      EXPECT_NEAR(ground.r, ground.b, 40) << "the ground stays grey";
      EXPECT_GT(ground.Luma(), 60);
    }
  }
}

// A mesh marked to be seen through shows as a pale shape where a wall stands in front of it, and
// only there: beside the wall it is drawn as itself, and an unmarked one behind the wall is hidden.
TEST_F(RenderSmoke, AMarkedMeshShowsPaleThroughAWallAndNowhereElse) {
  engine::Camera* camera = BuildBoxScene();
  // A dark green wall between the camera and the box's left half.
  Shape("Wall", engine::PrimitiveType::Box, {-0.45f, 0.8f, -2.5f}, {1.0f, 1.6f, 0.2f}, {0.1f, 0.35f, 0.1f, 1});
  auto* box = scene_->FindByName("Box")->GetComponent<engine::MeshRenderer>();
  const glm::vec3 hidden{-0.3f, 0.5f, -0.5f}, open{0.35f, 0.5f, -0.5f};

  Draw();
  const Rgb wallOnly = AtWorld(*camera, hidden);
  const Rgb boxSide = AtWorld(*camera, open);
  box->seeThrough = true;
  Draw();
  const Rgb throughWall = AtWorld(*camera, hidden);
  const Rgb sideMarked = AtWorld(*camera, open);

  EXPECT_GT(wallOnly.g, wallOnly.r) << "unmarked, the box is hidden behind the green wall";
  EXPECT_GT(throughWall.Luma(), wallOnly.Luma() + 40) << "marked, a pale shape shows over the wall";
  EXPECT_GT(throughWall.r, wallOnly.r + 40) << "tinted by the box's own red";
  EXPECT_NEAR(sideMarked.r, boxSide.r, 3) << "where nothing covers it, the box is drawn as itself";
  EXPECT_NEAR(sideMarked.g, boxSide.g, 3);
}

TEST_F(RenderSmoke, CullingMaskAndRenderTexture) {
  BuildBoxScene();
  // A second box on layer 8, which the main camera does not draw.
  engine::Node* hidden = Shape("Hidden", engine::PrimitiveType::Box, {-2, 0.5f, -2}, {1, 1, 1}, {0.1f, 0.1f, 0.9f, 1});
  hidden->SetLayer(8);
  engine::Camera::main()->cullingMask = ~(1 << 8);

  // A preview camera that sees only layer 8, drawing into its own texture.
  engine::Node* previewNode = scene_->CreateNode("Preview");
  previewNode->SetLocalPosition({-2, 0.5f, -5});
  auto* preview = previewNode->AddComponent<engine::Camera>();
  preview->orthographic = true;
  preview->orthographicSize = 1.0f;
  preview->clearFlags = engine::CameraClearFlags::SolidColor;
  preview->backgroundColor = {0, 1, 0, 1};
  preview->cullingMask = 1 << 8;
  preview->depth = -1;
  preview->targetTexture = engine::RenderTexture::Create(64, 64);
  Draw();

  const Rgb mainView = AtWorld(*engine::Camera::main(), {-2, 1.0f, -2});
  EXPECT_LT(mainView.b, mainView.r + 60) << "the main camera drew a layer it masks out";

  std::vector<std::uint8_t> rt;
  ASSERT_TRUE(backend_->ReadRenderTexture(*preview->targetTexture, rt));
  ASSERT_EQ(rt.size(), 64u * 64u * 4u);
  auto texel = [&](int x, int y) { return Rgb{rt[(y * 64 + x) * 4], rt[(y * 64 + x) * 4 + 1], rt[(y * 64 + x) * 4 + 2]}; };
  const Rgb centre = texel(32, 32), edge = texel(1, 1);
  EXPECT_GT(centre.b, centre.r + 40) << "the blue box should fill the middle of the preview";
  EXPECT_GT(centre.b, centre.g + 40);
  EXPECT_EQ(edge.g, 255) << "the preview clears to its background colour";
  EXPECT_NE(preview->targetTexture->nativeTexture(), 0u);
}

TEST_F(RenderSmoke, TestSceneAssetLoadsCleanAndDraws) {
  LogCapture logs;
  engine::Resources::SetRoot(TestAssetsDir());
  ASSERT_NE(engine::Resources::LoadScene("Scenes/RenderTest", *scene_), nullptr);
  EXPECT_EQ(logs.Count(engine::log::Level::Error), 0) << (logs.lines().empty() ? "" : logs.lines().front().second);
  ASSERT_NE(engine::Camera::main(), nullptr);
  ASSERT_NE(engine::Light::main(), nullptr);
  Draw(2);
  // The hero's blue body stands where the camera says it is.
  engine::Node* body = scene_->FindByName("Body");
  ASSERT_NE(body, nullptr);
  const Rgb hero = AtWorld(*engine::Camera::main(), body->position());
  EXPECT_GT(hero.b, hero.r + 50) << hero.r << "," << hero.g << "," << hero.b;
}

// More instances than the renderer's stream first holds, drawn in two passes over frames enough to fill it,
// and run-time meshes shared by renderers: every object keeps its own place and colour.
TEST_F(RenderSmoke, ManyInstancesAndSharedMeshesKeepTheirPlacesAndColours) {
  engine::Camera* camera = BuildBoxScene();
  camera->node()->SetLocalPosition({0, 20, -20});
  camera->node()->SetLocalEulerAngles({45, 0, 0});
  // A checkerboard of small boxes, red and blue, standing on the ground in front of the red box.
  constexpr int kSide = 24;
  auto colour = [](int x, int z) { return (x + z) % 2 ? glm::vec4(0.9f, 0.1f, 0.1f, 1) : glm::vec4(0.1f, 0.1f, 0.9f, 1); };
  auto place = [](int x, int z) { return glm::vec3(-4.0f + x * (8.0f / kSide), 0.1f, -4.0f + z * (8.0f / kSide)); };
  for (int x = 0; x < kSide; ++x)
    for (int z = 0; z < kSide; ++z) Shape("Small", engine::PrimitiveType::Box, place(x, z), glm::vec3(0.25f), colour(x, z));
  // Two renderers of one run-time mesh, in different colours, on either side.
  auto shared = std::make_shared<engine::MeshGeometry>(engine::PrimitiveGeometry(engine::PrimitiveType::Box));
  const glm::vec3 sides[2] = {{-2.5f, 0.5f, -5.5f}, {2.5f, 0.5f, -5.5f}};
  const glm::vec4 tints[2] = {{0.1f, 0.9f, 0.1f, 1}, {0.9f, 0.9f, 0.1f, 1}};
  for (int i = 0; i < 2; ++i) {
    engine::Node* n = Shape("Piece", engine::PrimitiveType::Box, sides[i], glm::vec3(1), tints[i]);
    n->GetComponent<engine::MeshRenderer>()->geometry = shared;
  }
  for (int frame = 0; frame < 5; ++frame) {
    Draw();
    for (const auto& [x, z] : {std::pair{0, 0}, std::pair{kSide - 1, 0}, std::pair{0, kSide - 1},
                              std::pair{kSide - 1, kSide - 1}, std::pair{kSide / 2, kSide / 3}}) {
      const Rgb got = AtWorld(*camera, place(x, z) + glm::vec3(0, 0.125f, 0));
      const bool red = (x + z) % 2;
      EXPECT_GT(red ? got.r : got.b, (red ? got.b : got.r) + 60)
          << "box " << x << "," << z << " in frame " << frame << ": " << got.r << "," << got.g << "," << got.b;
    }
    const Rgb green = AtWorld(*camera, sides[0] + glm::vec3(0, 0.5f, 0));
    const Rgb yellow = AtWorld(*camera, sides[1] + glm::vec3(0, 0.5f, 0));
    EXPECT_GT(green.g, green.r + 60) << green.r << "," << green.g << "," << green.b;
    EXPECT_GT(yellow.r + yellow.g, 4 * yellow.b + 100) << yellow.r << "," << yellow.g << "," << yellow.b;
  }
}

}  // namespace
