// Labels measured headless: wrapping to the width, alignment, inline sprites and best fit.
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

ui::TextSettings Box(float w, float h, float size = 30, TextAnchor a = TextAnchor::UpperLeft) {
  ui::TextSettings s;
  s.size = size;
  s.rect = Rect{-w / 2, -h / 2, w, h};
  s.alignment = a;
  return s;
}

}  // namespace

TEST(TextLayout, WrapsAtSpacesWithinTheWidth) {
  ASSERT_TRUE(ui::Font::Default().ok()) << "fonts-dejavu-core is needed";
  const std::string text = "Clear the rubbish of the town and earn gold for every piece";
  const ui::TextLayout one = ui::LayoutText(text, [] { auto s = Box(5000, 100); return s; }());
  ASSERT_EQ(one.lineWidths.size(), 1u);

  for (const float width : {200.0f, 320.0f, 600.0f}) {
    SCOPED_TRACE(width);
    const ui::TextLayout l = ui::LayoutText(text, Box(width, 600));
    const std::size_t expectedMin = static_cast<std::size_t>(one.width / width) + 1;
    EXPECT_GE(l.lineWidths.size(), expectedMin);
    for (float w : l.lineWidths) EXPECT_LE(w, width + 0.01f);
    EXPECT_NEAR(l.height, l.lineHeight * l.lineWidths.size(), 0.01f);
    // Every letter is kept: only spaces at the breaks go.
    std::size_t letters = 0;
    for (char c : text) letters += c != ' ';
    EXPECT_EQ(l.glyphs.size(), letters);
  }

  // A word longer than the line breaks inside it rather than overflowing.
  const ui::TextLayout longWord = ui::LayoutText("Supercalifragilistic", Box(100, 600));
  EXPECT_GT(longWord.lineWidths.size(), 1u);
  for (float w : longWord.lineWidths) EXPECT_LE(w, 100.01f);

  // Without wrapping the line runs on; a newline still breaks.
  auto noWrap = Box(100, 600);
  noWrap.wrap = false;
  EXPECT_EQ(ui::LayoutText(text, noWrap).lineWidths.size(), 1u);
  EXPECT_EQ(ui::LayoutText("one\ntwo", noWrap).lineWidths.size(), 2u);
}

TEST(TextLayout, AlignsLinesInTheRectangle) {
  struct Case {
    TextAnchor anchor;
    float left;  // where the line starts, relative to the rectangle's left edge, as a share of the gap
    float top;   // share of the spare height above the block
  };
  const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},    {TextAnchor::MiddleCenter, 0.5f, 0.5f},
                        {TextAnchor::LowerRight, 1, 1},   {TextAnchor::UpperRight, 1, 0},
                        {TextAnchor::MiddleLeft, 0, 0.5f}, {TextAnchor::LowerCenter, 0.5f, 1}};
  const auto& font = ui::Font::Default();
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.anchor));
    const ui::TextSettings s = Box(400, 200, 30, c.anchor);
    const ui::TextLayout l = ui::LayoutText("Gold", s);
    ASSERT_FALSE(l.glyphs.empty());
    EXPECT_NEAR(l.glyphs.front().x, s.rect.x + (400 - l.width) * c.left, 0.01f);
    const float blockTop = s.rect.yMax() - (200 - l.height) * c.top;
    EXPECT_NEAR(l.glyphs.front().baseline, blockTop - font.Ascent(30), 0.01f);
  }
}

TEST(TextLayout, InlineSpritesTakeRoomAndBestFitShrinksToFit) {
  ui::TextSettings s = Box(1000, 100);
  const ui::TextLayout plain = ui::LayoutText("100 ", s);
  const ui::TextLayout tagged = ui::LayoutText("100 <sprite name=\"Gold\">", s);
  ASSERT_EQ(tagged.glyphs.size(), plain.glyphs.size() + 1);
  EXPECT_EQ(tagged.glyphs.back().sprite, "Sprites/Gold");
  EXPECT_GT(tagged.width, plain.width + 20);
  // Plain labels show the tag as written.
  s.richText = false;
  EXPECT_GT(ui::LayoutText("<sprite name=\"Gold\">", s).glyphs.size(), 10u);

  // Best fit: the largest size that fits, and never outside the allowed range.
  const ui::TextSettings box = Box(300, 60);
  const int size = ui::BestFitSize("Not much diamonds", box, 10, 80);
  EXPECT_GT(size, 10);
  EXPECT_LT(size, 80);
  auto at = [&](int px) {
    ui::TextSettings t = box;
    t.size = static_cast<float>(px);
    return ui::LayoutText("Not much diamonds", t);
  };
  EXPECT_LE(at(size).height, 60.01f);
  EXPECT_LE(at(size).width, 300.01f);
  const ui::TextLayout bigger = at(size + 1);
  EXPECT_TRUE(bigger.height > 60 || bigger.width > 300);
  EXPECT_EQ(ui::BestFitSize("x", box, 10, 20), 20);
  EXPECT_EQ(ui::BestFitSize("A sentence far too long for any size in the range given", Box(20, 10), 10, 20), 10);
}

namespace {

// What a label is asked to show; each step of the table below changes one thing.
struct Look {
  const char* text;
  glm::vec2 size;
  TextAnchor alignment = TextAnchor::UpperLeft;
  int fontSize = 30;
  bool bestFit = false;
  float lineSpacing = 1.0f;
  bool wrap = true;
};

void Show(Text* t, const Look& look) {
  t->SetText(look.text);
  t->rectTransform()->SetSizeDelta(look.size);
  t->SetAlignment(look.alignment);
  t->SetFontSize(look.fontSize);
  t->SetBestFit(look.bestFit);
  t->SetMinSize(8);
  t->SetMaxSize(60);
  t->SetLineSpacing(look.lineSpacing);
  t->SetWrap(look.wrap);
}

}  // namespace

// A label keeps its layout between frames; whatever it is told to show next must look exactly as
// a label that never showed anything else.
TEST_F(UiTest, ALabelShownAgainLooksLikeANewOne) {
  ASSERT_TRUE(ui::Font::Default().ok()) << "fonts-dejavu-core is needed";
  const Look steps[] = {
      {"Gold 100", {400, 60}},
      {"Gold 1000", {400, 60}},                        // the string
      {"Gold 1000", {90, 200}},                        // narrower: it wraps
      {"Gold 1000", {90, 200}, TextAnchor::LowerRight},  // alignment
      {"Gold 1000", {90, 200}, TextAnchor::LowerRight, 24},
      {"Gold 1000", {90, 200}, TextAnchor::LowerRight, 24, false, 1.5f},
      {"Gold 1000", {90, 200}, TextAnchor::LowerRight, 24, false, 1.5f, false},
      {"Gold 1000 <sprite name=\"Gold\">", {300, 80}, TextAnchor::MiddleCenter, 24, true},  // best fit
      {"Gold 1000 <sprite name=\"Gold\">", {300, 40}, TextAnchor::MiddleCenter, 24, true},  // shorter box
      {"Gold 1000 <sprite name=\"Gold\"> and more", {300, 40}, TextAnchor::MiddleCenter, 24, true},
  };
  Text* label = NewRect(nullptr, "label", {0, 0})->node()->AddComponent<Text>();
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    Show(label, steps[i]);
    Text* fresh = NewRect(nullptr, "fresh", {0, 0})->node()->AddComponent<Text>();
    Show(fresh, steps[i]);
    EXPECT_EQ(label->resolvedFontSize(), fresh->resolvedFontSize());
    EXPECT_EQ(label->preferredHeight(), fresh->preferredHeight());
    EXPECT_EQ(label->preferredWidth(), fresh->preferredWidth());
    std::vector<UiVertex> seen, expected;
    label->Populate(seen, 1.0f);
    fresh->Populate(expected, 1.0f);
    ASSERT_EQ(seen.size(), expected.size());
    ASSERT_FALSE(seen.empty());
    for (std::size_t v = 0; v < seen.size(); ++v) {
      EXPECT_EQ(seen[v].position, expected[v].position) << "vertex " << v;
      EXPECT_EQ(seen[v].uv, expected[v].uv) << "vertex " << v;
    }
  }
}
