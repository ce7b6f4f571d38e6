// Rectangles land where their anchors, pivot and offsets say, at the reference resolution and on
// screens of other sizes, and direct moves of their nodes stay anchored.
#include "platform/tween.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

struct Box {
  float x0, y0, x1, y1;  // screen pixels
};

Box ScreenBox(RectTransform* r) {
  glm::vec3 c[4];
  r->GetWorldCorners(c);
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

void ExpectBox(const Box& got, const Box& want) {
  EXPECT_NEAR(got.x0, want.x0, 0.01f);
  EXPECT_NEAR(got.y0, want.y0, 0.01f);
  EXPECT_NEAR(got.x1, want.x1, 0.01f);
  EXPECT_NEAR(got.y1, want.y1, 0.01f);
}

}  // namespace

TEST_F(UiTest, AnchorsAndPivotsPlaceRectanglesOnScreensOfEverySize) {
  struct Case {
    const char* what;
    int screenW, screenH;
    float match;
    glm::vec2 anchor, pivot, position;
    Box want;
  };
  const glm::vec2 size{100, 50};
  const Case cases[] = {
      {"centre, reference", 750, 1334, 0, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {325, 642, 425, 692}},
      {"top right corner, pivot in the corner", 750, 1334, 0, {1, 1}, {1, 1}, {-10, -20}, {640, 1264, 740, 1314}},
      {"bottom left, pivot centred", 750, 1334, 0, {0, 0}, {0.5f, 0.5f}, {60, 40}, {10, 15, 110, 65}},
      {"top centre, pivot at top", 750, 1334, 0, {0.5f, 1}, {0.5f, 1}, {0, -100}, {325, 1184, 425, 1234}},
      // Half the reference: everything halves (match width).
      {"top right, half-size screen", 375, 667, 0, {1, 1}, {1, 1}, {-10, -20}, {320, 632, 370, 657}},
      // Wider than the reference, matching height: scale 1, and the corner follows the wider edge.
      {"top right, wide screen", 1000, 1334, 1, {1, 1}, {1, 1}, {-10, -20}, {890, 1264, 990, 1314}},
      // Wider, matching width: scale 1000/750, the canvas is shorter in units but fills the height.
      {"bottom left, wide screen, match width", 1000, 1334, 0, {0, 0}, {0, 0}, {0, 0}, {0, 0, 133.333f, 66.667f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen::ResetForTests(c.screenW, c.screenH);
    Canvas* canvas = NewCanvas("Canvas", c.match);
    RectTransform* r = NewRect(canvas->node(), "R", size, c.anchor, c.pivot, c.position);
    Canvas::ForceUpdateCanvases();
    ExpectBox(ScreenBox(r), c.want);
    scene.Destroy(canvas->node());
    scene.FlushDestroyed();
  }
}

TEST_F(UiTest, StretchedRectanglesFollowTheirParentsSize) {
  Canvas* canvas = NewCanvas();
  RectTransform* panel = NewRect(canvas->node(), "Panel", {0, 0});
  panel->SetAnchorMin({0, 0});
  panel->SetAnchorMax({1, 1});
  panel->SetOffsetMin({20, 30});
  panel->SetOffsetMax({-20, -30});
  RectTransform* bar = NewRect(panel->node(), "Bar", {0, 40}, {0, 1}, {0.5f, 1});
  bar->SetAnchorMax({1, 1});
  Canvas::ForceUpdateCanvases();
  ExpectBox(ScreenBox(panel), {20, 30, 730, 1304});
  ExpectBox(ScreenBox(bar), {20, 1264, 730, 1304});
  EXPECT_FLOAT_EQ(bar->width(), 710);

  // A taller screen at the same width: the panel stretches, the bar stays at its top.
  Screen::ResetForTests(750, 1500);
  Canvas::ForceUpdateCanvases();
  ExpectBox(ScreenBox(panel), {20, 30, 730, 1470});
  ExpectBox(ScreenBox(bar), {20, 1430, 730, 1470});

  bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  EXPECT_FLOAT_EQ(bar->width(), 300);
}

TEST_F(UiTest, MovingTheNodeMovesTheAnchoredPositionAndKeepsItAnchored) {
  Canvas* canvas = NewCanvas();
  RectTransform* r = NewRect(canvas->node(), "Slide", {100, 100}, {1, 1}, {1, 1}, {-10, -10});
  Canvas::ForceUpdateCanvases();
  // A slide effect moves local x; the anchored position moves by as much.
  Tweens::ResetForTests();
  Tweens::Install(loop);
  Tweens::LocalMoveX(r->node(), r->node()->localPosition().x - 200, 0.1f);
  Frames(10);
  EXPECT_NEAR(r->anchoredPosition().x, -210, 0.01f);
  EXPECT_NEAR(r->anchoredPosition().y, -10, 0.01f);
  // The screen widens: the node keeps its distance from the right edge.
  Screen::ResetForTests(1000, 1334);
  canvas->node()->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1;
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(ScreenBox(r).x1, 1000 - 210, 0.01f);
  Tweens::ResetForTests();
}

TEST_F(UiTest, ScreenPointsConvertThroughACameraCanvas) {
  // The form manager's arrangement: an orthographic UI camera away from the town.
  Node* camNode = scene.CreateNode("UICamera");
  camNode->SetLocalPosition({100, 100, 100});
  auto* cam = camNode->AddComponent<Camera>();
  cam->orthographic = true;
  cam->farClipPlane = 250;
  Canvas* canvas = NewCanvas();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  RectTransform* r = NewRect(canvas->node(), "Button", {200, 100}, {0, 0}, {0, 0}, {50, 60});
  Canvas::ForceUpdateCanvases();

  // Its world corners are where the camera sees the rectangle.
  glm::vec3 c[4];
  r->GetWorldCorners(c);
  const glm::vec3 s0 = cam->WorldToScreenPoint(c[0]), s2 = cam->WorldToScreenPoint(c[2]);
  EXPECT_NEAR(s0.x, 50, 0.05f);
  EXPECT_NEAR(s0.y, 60, 0.05f);
  EXPECT_NEAR(s2.x, 250, 0.05f);
  EXPECT_NEAR(s2.y, 160, 0.05f);

  glm::vec2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(r, {150, 110}, cam, local));
  EXPECT_NEAR(local.x, 100, 0.05f);
  EXPECT_NEAR(local.y, 50, 0.05f);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(r, {60, 70}, cam));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(r, {40, 70}, cam));
}
