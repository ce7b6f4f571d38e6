// Draws canvases offscreen and checks the picture: an image exactly where its rectangle is, a label's
// ink inside its box, a camera canvas over the 3D picture, and the demo form as a whole.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/desktop.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/ui.h"

namespace {

using namespace engine;

struct Rgb {
  int r, g, b;
};

class UiRender : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Screen::ResetForTests(kWidth, kHeight);
    scene_ = std::make_unique<Scene>();
    DesktopOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.hidden = true;
    o.vsync = false;
    std::string error;
    backend_ = CreateDesktopBackend(*scene_, o, &error);
    if (!backend_) GTEST_SKIP() << "no OpenGL 3.3 context on this machine (" << error << ")";
    backend_->SetWindowSize(kWidth, kHeight);
    // A plain backdrop: a camera that clears to black.
    Node* cam = scene_->CreateNode("Main Camera");
    cam->SetTag("MainCamera");
    camera_ = cam->AddComponent<Camera>();
    camera_->clearFlags = CameraClearFlags::SolidColor;
    camera_->backgroundColor = {0, 0, 0, 1};
  }
  void TearDown() override {
    backend_.reset();
    scene_.reset();
    Screen::ResetForTests();
  }

  Canvas* NewCanvas() {
    Node* n = scene_->CreateNode("Canvas");
    n->SetLayer(LayerMask::NameToLayer("UI"));
    auto* c = n->AddComponent<Canvas>();
    n->AddComponent<CanvasScaler>();
    return c;
  }

  void Draw() {
    for (int i = 0; i < 2; ++i) {
      backend_->PumpEvents();
      backend_->Render();
    }
    ASSERT_TRUE(backend_->ReadPixels(pixels_, width_, height_));
    if (const char* dir = std::getenv("TIDY_RENDER_SHOTS"))
      backend_->SaveScreenshot(std::string(dir) + "/" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
  }

  // The pixel at a screen point (origin bottom left).
  Rgb At(int x, int y) const {
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4];
    return {p[0], p[1], p[2]};
  }
  static bool Near(Rgb a, Rgb b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }
  // Pixels in a screen box that differ from a colour.
  int Ink(int x0, int y0, int x1, int y1, Rgb background) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += !Near(At(x, y), background, 40);
    return n;
  }

  static constexpr int kWidth = 375, kHeight = 667;  // half the reference: scale 0.5
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<DesktopBackend> backend_;
  Camera* camera_ = nullptr;
  std::vector<std::uint8_t> pixels_;
  int width_ = 0, height_ = 0;
};

TEST_F(UiRender, AnImageAndALabelLandWhereTheirRectanglesAre) {
  Canvas* canvas = NewCanvas();
  // 200 x 100 units at (100, 200) from the lower left: screen 50..150 x 100..150.
  Node* box = scene_->CreateNode("Box", canvas->node());
  auto* r = box->AddComponent<RectTransform>();
  r->SetAnchors({0, 0}, {0, 0});
  r->SetPivot({0, 0});
  r->SetSizeDelta({200, 100});
  r->SetAnchoredPosition({100, 200});
  box->AddComponent<Image>()->SetColor({1, 0, 0, 1});
  // A white label in the upper half: screen 0..375 x 400..500.
  Node* label = scene_->CreateNode("Label", canvas->node());
  auto* lr = label->AddComponent<RectTransform>();
  lr->SetAnchors({0, 0}, {0, 0});
  lr->SetPivot({0, 0});
  lr->SetSizeDelta({750, 200});
  lr->SetAnchoredPosition({0, 800});
  auto* text = label->AddComponent<Text>();
  text->SetText("Gold 123");
  text->SetFontSize(80);
  text->SetAlignment(TextAnchor::MiddleCenter);
  Draw();

  const Rgb red{255, 0, 0}, black{0, 0, 0};
  EXPECT_TRUE(Near(At(100, 125), red));
  EXPECT_TRUE(Near(At(51, 101), red));
  EXPECT_TRUE(Near(At(148, 148), red));
  EXPECT_TRUE(Near(At(48, 125), black)) << "left of the box";
  EXPECT_TRUE(Near(At(152, 125), black)) << "right of the box";
  EXPECT_TRUE(Near(At(100, 152), black)) << "above the box";
  EXPECT_TRUE(Near(At(100, 98), black)) << "below the box";

  // The label's ink sits in its box, centred, and nowhere else.
  const int inside = Ink(0, 400, kWidth, 500, black);
  EXPECT_GT(inside, 800);
  EXPECT_EQ(Ink(0, 300, kWidth, 395, black), 0);
  EXPECT_EQ(Ink(0, 505, kWidth, 600, black), 0);
  EXPECT_EQ(Ink(0, 400, 60, 500, black), 0) << "centred: the left margin is empty";
  // Glyph pixels are white or anti-aliased towards black: never tinted.
  int white = 0;
  for (int y = 400; y < 500; ++y)
    for (int x = 0; x < kWidth; ++x) white += Near(At(x, y), {255, 255, 255}, 10);
  EXPECT_GT(white, 300) << "solid stems, not a blur";
}

TEST_F(UiRender, ACameraCanvasDrawsOverItsCamerasPicture) {
  Node* uiCam = scene_->CreateNode("UICamera");
  uiCam->SetLocalPosition({100, 100, 100});
  auto* cam = uiCam->AddComponent<Camera>();
  cam->orthographic = true;
  cam->farClipPlane = 250;
  cam->depth = 1;
  cam->clearFlags = CameraClearFlags::Depth;
  cam->cullingMask = LayerMask::GetMask({"UI"});
  Canvas* canvas = NewCanvas();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  Node* box = scene_->CreateNode("Box", canvas->node());
  box->SetLayer(LayerMask::NameToLayer("UI"));
  auto* r = box->AddComponent<RectTransform>();
  r->SetAnchors({1, 1}, {1, 1});
  r->SetPivot({1, 1});
  r->SetSizeDelta({100, 100});
  box->AddComponent<Image>()->SetColor({0, 0, 1, 1});
  Draw();
  EXPECT_TRUE(Near(At(kWidth - 25, kHeight - 25), {0, 0, 255}, 10));
  EXPECT_TRUE(Near(At(kWidth - 55, kHeight - 25), {0, 0, 0}, 10));
}

TEST_F(UiRender, TheDemoFormDrawsInAFewCalls) {
  Canvas* canvas = NewCanvas();
  const Node* form = Resources::LoadTemplate("UI/UIDemo");
  ASSERT_NE(form, nullptr);
  scene_->Instantiate(*form, canvas->node());
  Draw();
  // The panel's paper colour at its left middle, the button's green beside its label.
  EXPECT_TRUE(Near(At(kWidth / 2 - 140, kHeight / 2 - 20), {247, 242, 224}, 10));
  EXPECT_TRUE(Near(At(kWidth / 2 - 70, 190), {89, 191, 89}, 10));
  // Text, sprites and colour share the atlas: few draw calls for the whole form.
  EXPECT_LE(RenderStats::Last().drawCalls, 4);
}

}  // namespace
