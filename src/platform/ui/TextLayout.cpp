#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/ui/Font.h"
#include "platform/ui/UiAtlas.h"

namespace engine::ui {

namespace {

struct Item {
  int codepoint = 0;
  std::string_view sprite;  // an inline sprite's name, inside the text being laid out
  float advance = 0;
  float height = 0;
};

// Storage one layout works in, kept between layouts so that laying a label out again (or trying
// the sizes of a best fit) allocates nothing once it has seen a label that long.
struct Scratch {
  std::vector<Item> items;
  std::vector<std::pair<std::size_t, std::size_t>> lines;  // item ranges [begin, end)
  std::string path;
  TextLayout measure;
};

Scratch& Work() {
  thread_local Scratch scratch;
  return scratch;
}

constexpr std::string_view kSpriteFolder = "Sprites/";
constexpr std::size_t kGlyphRoom = 24;

const std::string& SpritePath(std::string_view name) {
  std::string& path = Work().path;
  path.assign(kSpriteFolder);
  path.append(name);
  return path;
}

// One code point from UTF-8; a broken sequence yields U+FFFD and skips one byte.
int NextCodepoint(std::string_view s, std::size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    ++i;
    return c;
  }
  const int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + extra >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  int cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc >> 6) != 2) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += extra + 1;
  return cp;
}

// <sprite name="Gold"> (quotes optional) at s[i]; the name, and i past the tag, or "" when it is not one.
std::string_view SpriteTag(std::string_view s, std::size_t& i) {
  constexpr std::string_view kOpen = "<sprite name=";
  if (s.substr(i, kOpen.size()) != kOpen) return "";
  const std::size_t close = s.find('>', i);
  if (close == std::string_view::npos) return "";
  std::string_view name = s.substr(i + kOpen.size(), close - i - kOpen.size());
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
  if (name.empty()) return "";
  i = close + 1;
  return name;
}

void Items(std::string_view text, const TextSettings& s, std::vector<Item>& items) {
  Font& font = Font::Default();
  items.clear();
  for (std::size_t i = 0; i < text.size();) {
    if (s.richText && text[i] == '<') {
      const std::string_view name = SpriteTag(text, i);
      if (!name.empty()) {
        Item it;
        it.sprite = name;
        const AtlasRegion& r = UiAtlas::Instance().Sprite(SpritePath(name));
        const float aspect = r.ok && r.height > 0 ? static_cast<float>(r.width) / r.height : 1.0f;
        it.height = s.size;
        it.advance = s.size * aspect + s.size * 0.08f;
        items.push_back(it);
        continue;
      }
    }
    Item it;
    it.codepoint = NextCodepoint(text, i);
    if (it.codepoint == '\r') continue;
    if (it.codepoint != '\n') it.advance = font.Advance(it.codepoint, s.size);
    items.push_back(it);
  }
  // Kerning belongs to the pair, so it is added to the first glyph's advance.
  for (std::size_t i = 0; i + 1 < items.size(); ++i)
    items[i].advance += font.Kerning(items[i].codepoint, items[i + 1].codepoint, s.size);
}

}  // namespace

TextLayout LayoutText(std::string_view text, const TextSettings& s) {
  TextLayout out;
  LayoutText(text, s, out);
  return out;
}

void LayoutText(std::string_view text, const TextSettings& s, TextLayout& out) {
  Font& font = Font::Default();
  Scratch& work = Work();
  std::vector<Item>& items = work.items;
  Items(text, s, items);
  const float limit = s.rect.width + 0.01f;

  std::vector<std::pair<std::size_t, std::size_t>>& lines = work.lines;
  lines.clear();
  std::size_t start = 0;
  std::ptrdiff_t lastSpace = -1;
  float x = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    if (it.codepoint == '\n') {
      lines.emplace_back(start, i);
      start = i + 1, x = 0, lastSpace = -1;
      continue;
    }
    if (s.wrap && it.codepoint != ' ' && i > start && x + it.advance > limit) {
      if (lastSpace >= static_cast<std::ptrdiff_t>(start)) {
        lines.emplace_back(start, static_cast<std::size_t>(lastSpace));
        start = static_cast<std::size_t>(lastSpace) + 1;
      } else {
        // One word wider than the line: it breaks where it must.
        lines.emplace_back(start, i);
        start = i;
      }
      x = 0;
      for (std::size_t k = start; k < i; ++k) x += items[k].advance;
      lastSpace = -1;
    }
    if (it.codepoint == ' ') lastSpace = static_cast<std::ptrdiff_t>(i);
    x += it.advance;
  }
  lines.emplace_back(start, items.size());

  out.lineWidths.clear();
  out.width = 0;
  out.lineHeight = font.LineHeight(s.size) * s.lineSpacing;
  out.height = out.lineHeight * static_cast<float>(lines.size());
  const int column = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
  const float top = s.rect.yMax() - (s.rect.height - out.height) * 0.5f * static_cast<float>(row);
  const float ascent = font.Ascent(s.size);
  // Glyphs are overwritten in place, so their sprite paths keep their storage too. Room for the whole
  // text at once, and for a short label to grow (a counter gaining digits) without a heap call a digit.
  if (out.glyphs.capacity() < std::max(text.size(), kGlyphRoom)) out.glyphs.reserve(std::max(text.size(), kGlyphRoom));
  std::size_t count = 0;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    auto [b, e] = lines[l];
    while (e > b && items[e - 1].codepoint == ' ') --e;  // trailing spaces take no room
    float width = 0;
    for (std::size_t k = b; k < e; ++k) width += items[k].advance;
    out.lineWidths.push_back(width);
    out.width = std::max(out.width, width);
    float pen = s.rect.x + (s.rect.width - width) * 0.5f * static_cast<float>(column);
    const float baseline = top - ascent - out.lineHeight * static_cast<float>(l);
    for (std::size_t k = b; k < e; ++k) {
      const Item& it = items[k];
      if (it.codepoint != ' ') {
        if (count == out.glyphs.size()) out.glyphs.emplace_back();
        LaidGlyph& g = out.glyphs[count++];
        g.codepoint = it.codepoint;
        g.sprite.clear();
        if (!it.sprite.empty()) g.sprite.append(kSpriteFolder).append(it.sprite);
        g.x = pen, g.baseline = baseline, g.width = it.advance, g.height = it.height;
      }
      pen += it.advance;
    }
  }
  out.glyphs.resize(count);
}

int BestFitSize(std::string_view text, TextSettings s, int minSize, int maxSize) {
  if (maxSize < minSize) std::swap(minSize, maxSize);
  auto fits = [&](int size) {
    s.size = static_cast<float>(size);
    TextLayout& l = Work().measure;
    LayoutText(text, s, l);
    return l.height <= s.rect.height + 0.01f && l.width <= s.rect.width + 0.01f;
  };
  int lo = std::max(1, minSize), hi = std::max(1, maxSize);
  if (!fits(lo)) return lo;
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (fits(mid)) lo = mid; else hi = mid - 1;
  }
  return lo;
}

}  // namespace engine::ui
