#include <algorithm>
#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiGeometry.h"

namespace engine {

namespace ui {

// A layout and what it was made from; made again only when the text or a setting differs.
struct CachedLayout {
  std::string text;
  TextSettings settings;
  TextLayout layout;
  bool valid = false;

  // Room for a short label up front: a label first shown in play (a bubble, a toast) lays itself out
  // without a heap call.
  void Reserve() {
    text.reserve(kShortText);
    layout.glyphs.reserve(kShortText);
    layout.lineWidths.reserve(2);
  }
  static constexpr std::size_t kShortText = 24;

  const TextLayout& For(std::string_view t, const TextSettings& s) {
    if (!valid || t != text || !(s == settings)) {
      text.assign(t);
      settings = s;
      LayoutText(t, s, layout);
      valid = true;
    }
    return layout;
  }
};

struct TextCache {
  CachedLayout drawn;      // in the rectangle at the resolved size: drawing and preferred height
  CachedLayout unwrapped;  // one line per paragraph: preferred width
  // Best fit tries several sizes, so its answer is kept with its own inputs.
  std::string fitText;
  TextSettings fitSettings;
  int fitMin = 0, fitMax = 0, fitSize = 0;
  bool fitValid = false;
};

}  // namespace ui

namespace {

ui::TextSettings Settings(const Text& t, const Rect& rect, int size) {
  ui::TextSettings s;
  s.size = static_cast<float>(size);
  s.rect = rect;
  s.alignment = t.alignment();
  s.wrap = t.wrap();
  s.richText = t.richText();
  s.lineSpacing = t.lineSpacing();
  return s;
}

}  // namespace

// The cache is made with the label (when a form or pool is built), not when it is first drawn in play.
Text::Text() : cache_(std::make_unique<ui::TextCache>()) {
  JoinLayout();
  raycastTarget = false;
  cache_->drawn.Reserve();
}
Text::~Text() = default;

ui::TextCache& Text::cache() const { return *cache_; }

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  // A fitter or a layout group may size something by it.
  if (node()) node()->NoteLayoutChange();
}

int Text::resolvedFontSize() {
  if (!bestFit_) return std::max(1, fontSize_);
  ui::TextCache& c = cache();
  const ui::TextSettings s = Settings(*this, rectTransform()->rect(), fontSize_);
  if (!c.fitValid || c.fitText != text_ || !(c.fitSettings == s) || c.fitMin != minSize_ || c.fitMax != maxSize_) {
    c.fitText.assign(text_);
    c.fitSettings = s;
    c.fitMin = minSize_, c.fitMax = maxSize_;
    c.fitSize = ui::BestFitSize(text_, s, minSize_, maxSize_);
    c.fitValid = true;
  }
  return c.fitSize;
}

float Text::preferredWidth() const {
  ui::TextSettings s = Settings(*this, Rect{}, std::max(1, fontSize_));
  s.wrap = false;
  return cache().unwrapped.For(text_, s).width;
}

float Text::preferredHeight() {
  return cache().drawn.For(text_, Settings(*this, rectTransform()->rect(), resolvedFontSize())).height;
}

void Text::Populate(std::vector<UiVertex>& out, float pixelsPerUnit) {
  if (text_.empty()) return;
  const int size = resolvedFontSize();
  const ui::TextLayout& layout = cache().drawn.For(text_, Settings(*this, rectTransform()->rect(), size));
  ui::Font& font = ui::Font::Default();
  ui::UiAtlas& atlas = ui::UiAtlas::Instance();
  const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
  // Glyphs are drawn at the pixel size they cover on screen, so they stay sharp at any scale.
  const int pixels = ui::Font::RasterSize(std::clamp(static_cast<int>(std::lround(size * ppu)), 1, 256));
  const float unit = static_cast<float>(size) / static_cast<float>(pixels);  // canvas units per glyph pixel
  const glm::vec4 c = color_ * tint_;
  for (const ui::LaidGlyph& g : layout.glyphs) {
    if (!g.sprite.empty()) {
      const ui::AtlasRegion& r = atlas.Sprite(g.sprite);
      if (!r.ok) continue;
      const float w = g.height * (r.height > 0 ? static_cast<float>(r.width) / r.height : 1.0f);
      const float bottom = g.baseline + font.Descent(static_cast<float>(size)) * 0.6f;
      // Inline pictures keep their own colours; only the label's opacity applies.
      ui::AddQuad(out, {g.x, bottom}, {g.x + w, bottom + g.height}, r.uvMin, r.uvMax, {1, 1, 1, c.a});
      continue;
    }
    const ui::GlyphImage& img = font.Glyph(g.codepoint, pixels);
    if (!img.region.ok) continue;
    // Pen positions snap to whole glyph pixels so stems land on pixel boundaries.
    const float x = std::round(g.x / unit) * unit + img.left * unit;
    const float y = std::round(g.baseline / unit) * unit + img.bottom * unit;
    ui::AddQuad(out, {x, y}, {x + img.region.width * unit, y + img.region.height * unit}, img.region.uvMin,
                img.region.uvMax, c);
  }
}

void Text::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v.Field("text", text_);
  v.Field("fontSize", fontSize_);
  v.Field("alignment", alignment_);
  v.Field("wrap", wrap_);
  v.Field("richText", richText_);
  v.Field("bestFit", bestFit_);
  v.Field("minSize", minSize_);
  v.Field("maxSize", maxSize_);
  v.Field("lineSpacing", lineSpacing_);
  if (node()) node()->NoteLayoutChange();
}

}  // namespace engine
