// The geometry of filled images: how much of the rectangle shows, and which part.
#include <cmath>

#include "platform/ui/UiAtlas.h"
#include "support/log_capture.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// What a triangle list covers. lo and hi start inside out, so the first vertex replaces both;
// without triangles they stay that way.
struct Shape {
  float area = 0;
  glm::vec2 centroid{0.0f};
  glm::vec2 lo{1e9f}, hi{-1e9f};
};

Shape Measure(const std::vector<UiVertex>& v) {
  Shape s;
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    const glm::vec2 a(v[i].position), b(v[i + 1].position), c(v[i + 2].position);
    // Half the cross product of two edges. The absolute value makes the winding irrelevant, while
    // triangles that overlap count twice and show as too much area.
    const float area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    s.area += area;
    // A triangle's own centre is the mean of its corners; weighting by area keeps the result
    // independent of how the shape was cut up.
    s.centroid += area * (a + b + c) / 3.0f;
    for (const glm::vec2 p : {a, b, c}) s.lo = glm::min(s.lo, p), s.hi = glm::max(s.hi, p);
  }
  if (s.area > 0) s.centroid /= s.area;
  return s;
}

}  // namespace

TEST_F(UiTest, FilledImagesShowTheirFillAmount) {
  Canvas* canvas = NewCanvas();
  // 200 x 200 centred on its pivot: the rectangle spans -100..100 on both axes.
  RectTransform* r = NewRect(canvas->node(), "Bar", {200, 200});
  auto* image = r->node()->AddComponent<Image>();
  image->type = ImageType::Filled;
  struct Case {
    const char* what;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float areaFraction;
    glm::vec2 centroid;
  };
  // Centres can be worked out by hand: a quarter from the left covers x -100..-50, centre -75.
  // Three quarters radial lacks the upper left quarter, centred on (-50, 50), so x is 0.25 * 50 /
  // 0.75 = 50/3 and y is -50/3.
  const Case cases[] = {
      {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.25f, 0.25f, {-75, 0}},
      {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.5f, 0.5f, {50, 0}},
      {"vertical from the bottom", FillMethod::Vertical, 0, true, 0.3f, 0.3f, {0, -70}},
      {"vertical from the top", FillMethod::Vertical, 1, true, 0.5f, 0.5f, {0, 50}},
      {"empty", FillMethod::Horizontal, 0, true, 0.0f, 0.0f, {0, 0}},
      {"over full is full", FillMethod::Vertical, 0, true, 1.5f, 1.0f, {0, 0}},
      // Radial from the top, clockwise: an eighth is the triangle to the upper right corner.
      {"radial eighth", FillMethod::Radial360, 2, true, 0.125f, 0.125f, {100.0f / 3, 200.0f / 3}},
      {"radial quarter, clockwise", FillMethod::Radial360, 2, true, 0.25f, 0.25f, {50, 50}},
      {"radial quarter, anticlockwise", FillMethod::Radial360, 2, false, 0.25f, 0.25f, {-50, 50}},
      {"radial half from the bottom", FillMethod::Radial360, 0, true, 0.5f, 0.5f, {-50, 0}},
      {"radial three quarters", FillMethod::Radial360, 2, true, 0.75f, 0.75f, {50.0f / 3, -50.0f / 3}},
      {"radial full", FillMethod::Radial360, 2, true, 1.0f, 1.0f, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One image serves all cases, so each sets all four fill fields and leaves nothing over from
    // the case before.
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    std::vector<UiVertex> v;
    image->Populate(v, 1);
    const Shape s = Measure(v);
    EXPECT_NEAR(s.area, c.areaFraction * 200 * 200, 1.0f);
    if (c.areaFraction > 0) {
      EXPECT_NEAR(s.centroid.x, c.centroid.x, 0.5f);
      EXPECT_NEAR(s.centroid.y, c.centroid.y, 0.5f);
    }
    if (c.areaFraction > 0) {
      // Area and centre alone could match a shape that spills over the edge; the bounds rule that
      // out, with a little slack for rounding.
      EXPECT_GE(s.lo.x, -100.01f);
      EXPECT_LE(s.hi.x, 100.01f);
      EXPECT_GE(s.lo.y, -100.01f);
      EXPECT_LE(s.hi.y, 100.01f);
    }
  }
}

TEST_F(UiTest, SlicedImagesKeepTheirBorders) {
  Canvas* canvas = NewCanvas();
  RectTransform* r = NewRect(canvas->node(), "Panel", {300, 100});
  auto* image = r->node()->AddComponent<Image>();
  image->sprite = "Sprites/Gold";
  image->type = ImageType::Sliced;
  image->border = {20, 20, 20, 20};
  std::vector<UiVertex> v;
  image->Populate(v, 1);
  // Nine patches of two triangles each, 54 vertices. It is an ASSERT because the next step reads
  // the first six.
  ASSERT_EQ(v.size(), 9u * 6u);
  // The lower left patch is 20 x 20 whatever the stretch.
  const Shape corner = Measure({v.begin(), v.begin() + 6});
  EXPECT_NEAR(corner.area, 400, 0.01f);
  EXPECT_NEAR(Measure(v).area, 300 * 100, 0.5f);

  // Smaller than both borders: they shrink together and still cover the rectangle exactly.
  r->SetSizeDelta({30, 30});
  // Populate appends. Without the clear, the 30000 of the first size would be added to the 900
  // expected here.
  v.clear();
  image->Populate(v, 1);
  EXPECT_NEAR(Measure(v).area, 900, 0.5f);
}

TEST_F(UiTest, AMissingSpriteLogsOnceAndDrawsPlainColour) {
  Canvas* canvas = NewCanvas();
  auto* image = NewRect(canvas->node(), "Icon", {50, 50})->node()->AddComponent<Image>();
  image->sprite = "Sprites/NoSuchPicture";
  std::vector<UiVertex> v;
  {
    LogCapture logs;
    image->Populate(v, 1);
    image->Populate(v, 1);
    // The second call meets the same missing sprite and must stay silent.
    EXPECT_EQ(logs.Count(log::Level::Error), 1);
    EXPECT_TRUE(logs.Contains(log::Level::Error, "Sprites/NoSuchPicture"));
  }
  // Six vertices from each of the two calls: a missing sprite still draws its quad.
  ASSERT_EQ(v.size(), 12u);
  EXPECT_EQ(v[0].uv, ui::UiAtlas::Instance().WhiteUv());
}
