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
  const std::size_t at = (s.used + 15) & ~std::size_t(15);
  if (at + size > GlyphScratch::kBytes) return std::malloc(size);  // an outline beyond all reason
  s.used = at + size;
  return s.bytes + at;
}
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

Font& Font::Default() {
  static Font font(kDefaultPath);
  return font;
}

Font::Font(const std::string& path) {
  glyphs_.reserve(2048);
  std::ifstream in(path, std::ios::binary);
  data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  auto info = std::make_unique<FontInfo>();
  if (data_.empty() || !stbtt_InitFont(&info->info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) {
    log::Error("Font: cannot read " + path + " (install the Debian package fonts-dejavu-core); texts draw blank");
    return;
  }
  info_ = std::move(info);
  stbtt_GetFontVMetrics(&info_->info, &ascent_, &descent_, &lineGap_);
}

Font::~Font() = default;

float Font::Scale(float size) const { return info_ ? stbtt_ScaleForMappingEmToPixels(&info_->info, size) : 0.0f; }

float Font::Ascent(float size) const { return info_ ? ascent_ * Scale(size) : size * 0.8f; }
float Font::Descent(float size) const { return info_ ? descent_ * Scale(size) : -size * 0.2f; }
float Font::LineHeight(float size) const {
  return info_ ? (ascent_ - descent_ + lineGap_) * Scale(size) : size * 1.2f;
}

float Font::Advance(int codepoint, float size) const {
  if (!info_) return size * 0.5f;
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&info_->info, codepoint, &advance, &bearing);
  return advance * Scale(size);
}

float Font::Kerning(int left, int right, float size) const {
  if (!info_ || !left || !right) return 0.0f;
  return stbtt_GetCodepointKernAdvance(&info_->info, left, right) * Scale(size);
}

int Font::RasterSize(int pixels) {
  static constexpr int kLadder[] = {24, 26, 28, 30, 32, 35, 38, 41, 44, 48, 52, 56, 60, 64, 70, 76, 82, 88,
                                    96, 104, 112, 120, 128, 140, 152, 164, 176, 192, 208, 224, 240, 256};
  if (pixels <= 22) return std::max(1, pixels);
  for (int step : kLadder)
    if (pixels <= step) return step;
  return kLadder[std::size(kLadder) - 1];
}

const GlyphImage& Font::Glyph(int codepoint, int pixelSize) {
  const long long key = (static_cast<long long>(pixelSize) << 32) | static_cast<unsigned>(codepoint);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  GlyphImage g;
  if (info_ && pixelSize > 0) {
    const float scale = Scale(static_cast<float>(pixelSize));
    int w = 0, h = 0, xoff = 0, yoff = 0;
    if (unsigned char* bitmap = stbtt_GetCodepointBitmap(&info_->info, scale, scale, codepoint, &w, &h, &xoff, &yoff)) {
      if (w > 0 && h > 0) g.region = UiAtlas::Instance().Add(bitmap, w, h, 1);
      stbtt_FreeBitmap(bitmap, nullptr);
    }
    Scratch().used = 0;
    // stb's offsets run downwards from the baseline to the bitmap's top row.
    g.left = static_cast<float>(xoff);
    g.bottom = static_cast<float>(-(yoff + h));
  }
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine::ui
