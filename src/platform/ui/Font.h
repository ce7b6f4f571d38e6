#pragma once
// DejaVu Sans from the system's fonts (fonts-dejavu-core), measured with stb_truetype and rasterised
// glyph by glyph, per pixel size, into the UI atlas. Sizes are em sizes (what a label's fontSize
// says). Without the font file every call still answers: a line says what to install, glyphs are
// blank and advances are half the size, so layouts stay sane.
//
// A character DejaVu lacks (the Chinese texts) is taken from a fallback face, into the same atlas and
// measured on the same lines: the build cuts it from fonts-droid-fallback down to the characters of the
// language table (kFallbackPath). Without it a line says so and those characters draw as DejaVu's box.
#include <memory>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/arena.h"
#include "platform/ui/UiAtlas.h"

namespace engine::ui {

struct GlyphImage {
  AtlasRegion region;  // ok == false for blank glyphs (space) and missing ones
  // Offset of the bitmap's lower left corner from the pen on the baseline, in pixels (y up).
  float left = 0, bottom = 0;
};

class Font {
 public:
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static const char* const kFallbackPath;
  static Font& Default();
  // An empty fallback path: no fallback, and no word about it.
  explicit Font(const std::string& path, const std::string& fallbackPath = "");
  ~Font();

  bool ok() const { return main_.info != nullptr; }
  // Which face draws the character: the main one, the fallback, or neither (the main face's box).
  enum class Face { Main, Fallback, None };
  Face FaceOf(int codepoint) const;
  float Ascent(float size) const;   // above the baseline, positive
  float Descent(float size) const;  // below the baseline, negative
  float LineHeight(float size) const;
  float Advance(int codepoint, float size) const;
  float Kerning(int left, int right, float size) const;
  // The glyph's bitmap at this pixel size (rasterised on first use).
  const GlyphImage& Glyph(int codepoint, int pixelSize);
  // The size a glyph wanted at `pixels` is rasterised at: exact when small, else the next step of a
  // ladder a few per cent apart, so a label growing or shrinking on screen (a pop, a zoom) draws from
  // a handful of sizes instead of rasterising (and calling the heap) at every size it passes.
  static int RasterSize(int pixels);

 private:
  struct Loaded {
    std::vector<unsigned char> data;
    std::unique_ptr<struct FontInfo> info;
    bool Read(const std::string& path);
    float Scale(float size) const;
  };
  float Scale(float size) const;  // the main face's: every line is measured on it
  // The face and its glyph index for the character (the main face's box when neither has it).
  std::pair<const Loaded*, int> Find(int codepoint) const;
  Loaded main_, fallback_;
  int ascent_ = 0, descent_ = 0, lineGap_ = 0;
  // Glyphs are never dropped: their entries come from blocks kept for the font's lifetime, so the
  // first showing of a glyph in play calls no heap for its entry either (until thousands are known).
  static constexpr std::size_t kGlyphBlockBytes = 512 * 1024;
  using GlyphEntry = std::pair<const long long, GlyphImage>;
  Arena glyphMemory_{kGlyphBlockBytes};
  std::unordered_map<long long, GlyphImage, std::hash<long long>, std::equal_to<long long>, ArenaAllocator<GlyphEntry>>
      glyphs_{0, std::hash<long long>(), std::equal_to<long long>(), ArenaAllocator<GlyphEntry>(&glyphMemory_)};
};

}  // namespace engine::ui
