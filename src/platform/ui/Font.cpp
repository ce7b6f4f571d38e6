/*
 * Reads up to two font faces and turns characters into measurements and atlas bitmaps. Measuring
 * and drawing both go through Find, which picks the face and glyph index. Glyph rasterises on the
 * first request for a character and size, then answers from its cache. The allocator macros have
 * to stand before the stb include, which would otherwise define its own.
 */
#include "platform/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/log.h"

// The rasteriser's working memory (outline points, edges, the bitmap) comes from a scratch block
// that is emptied after each glyph: a glyph seen for the first time in play calls no heap. The
// rasteriser is compiled here, private to this file, so that it takes its memory from the block.
namespace engine::ui {
namespace {
struct GlyphScratch {
  static constexpr std::size_t kBytes = 1 << 20;  // a 256-pixel glyph needs some 100 KB
  alignas(16) unsigned char bytes[kBytes];
  std::size_t used = 0;
};
GlyphScratch& Scratch() {
  static GlyphScratch scratch;  // static storage: no heap call, ever
  return scratch;
}
void* ScratchAlloc(std::size_t size) {
  GlyphScratch& s = Scratch();
  // Rounds the start up to a multiple of 16: with 20 bytes used, the next piece starts at 32.
  const std::size_t at = (s.used + 15) & ~std::size_t(15);
  if (at + size > GlyphScratch::kBytes) return std::malloc(size);  // an outline beyond all reason
  s.used = at + size;
  return s.bytes + at;
}
// Pieces inside the block are not given back one by one; Glyph reclaims them all at once. Only an
// address outside it came from malloc.
void ScratchFree(void* p) {
  GlyphScratch& s = Scratch();
  const auto* b = static_cast<unsigned char*>(p);
  if (p && (b < s.bytes || b >= s.bytes + GlyphScratch::kBytes)) std::free(p);
}
}  // namespace
}  // namespace engine::ui

#define STBTT_malloc(size, user) ((void)(user), engine::ui::ScratchAlloc(size))
#define STBTT_free(p, user) ((void)(user), engine::ui::ScratchFree(p))
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine::ui {

struct FontInfo {
  stbtt_fontinfo info;
};

#ifndef TIDY_FALLBACK_FONT
#define TIDY_FALLBACK_FONT ""
#endif
const char* const Font::kFallbackPath = TIDY_FALLBACK_FONT;

Font& Font::Default() {
  static Font font(kDefaultPath, kFallbackPath);
  return font;
}

bool Font::Loaded::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  auto made = std::make_unique<FontInfo>();
  if (data.empty() || !stbtt_InitFont(&made->info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
    data.clear();
    return false;
  }
  // stb's info points into data rather than copying it, so the bytes must stay put as long as info
  // is used. It is set on success only, so non-null means a usable face.
  info = std::move(made);
  return true;
}

float Font::Loaded::Scale(float size) const {
  return info ? stbtt_ScaleForMappingEmToPixels(&info->info, size) : 0.0f;
}

Font::Font(const std::string& path, const std::string& fallbackPath) {
  glyphs_.reserve(2048);
  if (!main_.Read(path)) {
    log::Error("Font: cannot read " + path + " (install the Debian package fonts-dejavu-core); texts draw blank");
    return;
  }
  stbtt_GetFontVMetrics(&main_.info->info, &ascent_, &descent_, &lineGap_);
  if (!fallbackPath.empty() && !fallback_.Read(fallbackPath))
    log::Warning("Font: no fallback face at " + fallbackPath +
                 " (the build cuts it from fonts-droid-fallback with pyftsubset); Chinese texts draw as boxes");
}

// Defined here because unique_ptr needs the whole FontInfo to delete it, and the header only
// declares that type.
Font::~Font() = default;

std::pair<const Font::Loaded*, int> Font::Find(int codepoint) const {
  if (!main_.info) return {nullptr, 0};
  if (const int glyph = stbtt_FindGlyphIndex(&main_.info->info, codepoint)) return {&main_, glyph};
  if (fallback_.info)
    if (const int glyph = stbtt_FindGlyphIndex(&fallback_.info->info, codepoint)) return {&fallback_, glyph};
  // Glyph 0 is the font's missing-character box. Returning it with the main face leaves a null
  // face to mean one thing: no main font.
  return {&main_, 0};
}

Font::Face Font::FaceOf(int codepoint) const {
  const auto [face, glyph] = Find(codepoint);
  if (!face || !glyph) return Face::None;
  return face == &main_ ? Face::Main : Face::Fallback;
}

float Font::Scale(float size) const { return main_.Scale(size); }

float Font::Ascent(float size) const { return ok() ? ascent_ * Scale(size) : size * 0.8f; }
float Font::Descent(float size) const { return ok() ? descent_ * Scale(size) : -size * 0.2f; }
float Font::LineHeight(float size) const {
  // descent_ is negative, so subtracting it adds: 1900, -500 and a gap of 100 make 2500 font units
  // before scaling.
  return ok() ? (ascent_ - descent_ + lineGap_) * Scale(size) : size * 1.2f;
}

float Font::Advance(int codepoint, float size) const {
  const auto [face, glyph] = Find(codepoint);
  if (!face) return size * 0.5f;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&face->info->info, glyph, &advance, &bearing);
  // Scaled by the glyph's own face, since two fonts may divide the em into different numbers of
  // units.
  return advance * face->Scale(size);
}

float Font::Kerning(int left, int right, float size) const {
  if (!ok() || !left || !right) return 0.0f;
  // Pairs are kerned within one face only.
  const auto [leftFace, leftGlyph] = Find(left);
  const auto [rightFace, rightGlyph] = Find(right);
  if (leftFace != rightFace) return 0.0f;
  return stbtt_GetGlyphKernAdvance(&leftFace->info->info, leftGlyph, rightGlyph) * leftFace->Scale(size);
}

int Font::RasterSize(int pixels) {
  static constexpr int kLadder[] = {24, 26, 28, 30, 32, 35, 38, 41, 44, 48, 52, 56, 60, 64, 70, 76, 82, 88,
                                    96, 104, 112, 120, 128, 140, 152, 164, 176, 192, 208, 224, 240, 256};
  // Exact up to 22 and at least 1; beyond that 33 becomes 35, and sizes over 256 stay at 256.
  if (pixels <= 22) return std::max(1, pixels);
  for (int step : kLadder)
    if (pixels <= step) return step;
  return kLadder[std::size(kLadder) - 1];
}

const GlyphImage& Font::Glyph(int codepoint, int pixelSize) {
  // Size in the upper half, character in the lower. The unsigned cast keeps a negative codepoint's
  // sign bits out of the size.
  const long long key = (static_cast<long long>(pixelSize) << 32) | static_cast<unsigned>(codepoint);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  GlyphImage g;
  const auto [face, glyph] = Find(codepoint);
  if (face && pixelSize > 0) {
    const float scale = face->Scale(static_cast<float>(pixelSize));
    int w = 0, h = 0, xoff = 0, yoff = 0;
    if (unsigned char* bitmap = stbtt_GetGlyphBitmap(&face->info->info, scale, scale, glyph, &w, &h, &xoff, &yoff)) {
      if (w > 0 && h > 0) g.region = UiAtlas::Instance().Add(bitmap, w, h, 1);
      stbtt_FreeBitmap(bitmap, nullptr);
    }
    // Has to come after the atlas Add and the free, since the bitmap itself lies in this block.
    Scratch().used = 0;
    // stb's offsets run downwards from the baseline to the bitmap's top row.
    g.left = static_cast<float>(xoff);
    // With yoff -18 and 20 rows this gives -2: two pixels under the baseline.
    g.bottom = static_cast<float>(-(yoff + h));
  }
  // Blank results are stored too, so a space is not rasterised again. The returned reference
  // outlives later insertions, as unordered_map does not move its entries.
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine::ui
