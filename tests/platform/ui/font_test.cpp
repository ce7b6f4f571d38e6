// The UI font's two faces: DejaVu for what it has, the fallback cut from fonts-droid-fallback for the
// Chinese texts, and what is left of both when a file is missing.
#include "platform/ui/Font.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/ui/TextLayout.h"
#include "support/log_capture.h"
#include "support/test_assets.h"

using engine::ui::Font;

namespace {

// The characters of a text, as the layout reads them.
std::vector<int> Codepoints(const std::string& text) {
  engine::ui::TextSettings s;
  s.size = 30;
  s.rect = engine::Rect{0, 0, 100000, 1000};
  std::vector<int> out;
  for (const auto& glyph : engine::ui::LayoutText(text, s).glyphs) out.push_back(glyph.codepoint);
  return out;
}

TEST(Font, TheChineseTextsOfTheTableDrawFromTheFallbackFaceIntoTheSameAtlas) {
  Font& font = Font::Default();
  ASSERT_TRUE(font.ok()) << "fonts-dejavu-core is needed";
  EXPECT_EQ(font.FaceOf('A'), Font::Face::Main);
  EXPECT_EQ(font.FaceOf(0x00E9), Font::Face::Main);  // é: DejaVu has it, the fallback is not asked
  EXPECT_EQ(font.FaceOf(0x4E2D), Font::Face::Fallback) << "中: the build's fallback face is missing";
  // The fallback holds the table's characters only: one the table never uses is not there.
  EXPECT_EQ(font.FaceOf(0x9F8D), Font::Face::None);  // 龍

  // Every character of every Chinese text can be drawn: a text that gained a character after the
  // face was cut would show a box.
  std::ifstream in(std::string(TestAssetsDir()) + "/Config/LanguageConfig.json");
  const nlohmann::json table = nlohmann::json::parse(in);
  int chinese = 0;
  for (const auto& row : table.at("tableList")) {
    const std::string zh = row.at("zh").get<std::string>();
    for (int c : Codepoints(zh)) {
      EXPECT_NE(font.FaceOf(c), Font::Face::None) << row.at("key") << ": U+" << std::hex << c;
      chinese += font.FaceOf(c) == Font::Face::Fallback;
    }
  }
  EXPECT_GT(chinese, 200);

  // A Chinese character is a full em wide, on the same lines as DejaVu's letters, and rasterised into
  // the atlas like any glyph.
  EXPECT_NEAR(font.Advance(0x4E2D, 30), 30.0f, 1.5f);
  EXPECT_LT(font.Advance('i', 30), 15.0f);
  EXPECT_EQ(font.Kerning('A', 0x4E2D, 30), 0.0f);  // no pair across faces
  const engine::ui::GlyphImage& glyph = font.Glyph(0x4E2D, 32);
  ASSERT_TRUE(glyph.region.ok);
  EXPECT_GE(glyph.region.width, 20);
  EXPECT_LE(glyph.region.width, 34);
  EXPECT_GE(glyph.region.height, 24);
  // Sitting on the baseline as a capital does, not hanging below it or floating above.
  EXPECT_LT(glyph.bottom, 0.2f * 32);
  EXPECT_GT(glyph.bottom + glyph.region.height, 0.6f * 32);
}

TEST(Font, AMissingFaceIsToldOnceAndTextsStillMeasure) {
  {
    LogCapture logs;
    Font noFallback(Font::kDefaultPath, "/nonexistent/FallbackCJK.ttf");
    EXPECT_TRUE(logs.Contains(engine::log::Level::Warning, "no fallback face at /nonexistent/FallbackCJK.ttf"));
    ASSERT_TRUE(noFallback.ok());
    EXPECT_EQ(noFallback.FaceOf('A'), Font::Face::Main);
    // DejaVu's box stands in: it takes room, so a line of it still lays out.
    EXPECT_EQ(noFallback.FaceOf(0x4E2D), Font::Face::None);
    EXPECT_GT(noFallback.Advance(0x4E2D, 30), 5.0f);
    EXPECT_EQ(noFallback.Advance('A', 30), Font::Default().Advance('A', 30));
  }
  {
    LogCapture logs;
    Font none("/nonexistent/DejaVuSans.ttf", Font::kFallbackPath);
    EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "cannot read /nonexistent/DejaVuSans.ttf"));
    EXPECT_FALSE(none.ok());
    EXPECT_EQ(none.FaceOf(0x4E2D), Font::Face::None);
    EXPECT_EQ(none.Advance(0x4E2D, 30), 15.0f);
    EXPECT_FALSE(none.Glyph(0x4E2D, 32).region.ok);
  }
  {
    LogCapture logs;
    Font mainOnly(Font::kDefaultPath);  // no fallback asked for: nothing to say
    EXPECT_EQ(logs.Count(engine::log::Level::Warning), 0);
  }
}

}  // namespace
