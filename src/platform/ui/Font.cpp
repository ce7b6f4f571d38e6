/*
 * Loads a font file with stb_truetype and answers metric and glyph queries from it. The
 * constructor sets info_ only when the file could be read, and the other methods test it to choose
 * between real metrics and fixed fallbacks. Glyph caches its results by size and codepoint.
 */
#include "platform/ui/Font.h"

#include <stb_truetype.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/log.h"

namespace engine::ui {

struct FontInfo {
  stbtt_fontinfo info;
};

Font& Font::Default() {
  static Font font(kDefaultPath);
  return font;
}

Font::Font(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  auto info = std::make_unique<FontInfo>();
  // stb keeps a pointer into data_ rather than a copy, so data_ must stay unchanged as long as
  // info_ is used.
  if (data_.empty() || !stbtt_InitFont(&info->info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) {
    log::Error("Font: cannot read " + path + " (install the Debian package fonts-dejavu-core); texts draw blank");
    return;
  }
  info_ = std::move(info);
  stbtt_GetFontVMetrics(&info_->info, &ascent_, &descent_, &lineGap_);
}

// Defined here because unique_ptr needs the complete FontInfo to delete it, and the header only
// declares it.
Font::~Font() = default;

float Font::Scale(float size) const { return info_ ? stbtt_ScaleForMappingEmToPixels(&info_->info, size) : 0.0f; }

float Font::Ascent(float size) const { return info_ ? ascent_ * Scale(size) : size * 0.8f; }
float Font::Descent(float size) const { return info_ ? descent_ * Scale(size) : -size * 0.2f; }
float Font::LineHeight(float size) const {
  // descent_ is negative, so subtracting it adds the part below the baseline.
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

const GlyphImage& Font::Glyph(int codepoint, int pixelSize) {
  // Size in the high 32 bits, codepoint in the low: size 16 and codepoint 65 give 16 * 2^32 + 65.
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
    // stb's offsets run downwards from the baseline to the bitmap's top row.
    g.left = static_cast<float>(xoff);
    // With yoff -10 and h 13 the bottom is -3, three pixels below the baseline.
    g.bottom = static_cast<float>(-(yoff + h));
  }
  // Blank glyphs are cached too. References to map entries stay valid when later glyphs are added.
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine::ui
