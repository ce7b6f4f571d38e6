#pragma once
// Where each glyph of a label goes: lines broken to the rectangle's width, aligned in it. Pure
// measurement (no drawing), so labels can be measured headless.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui.h"

namespace engine::ui {

struct TextSettings {
  float size = 32;
  Rect rect;  // in the label's own space
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool richText = true;
  float lineSpacing = 1.0f;
  bool operator==(const TextSettings&) const = default;
};

struct LaidGlyph {
  int codepoint = 0;   // 0 for an inline sprite
  std::string sprite;  // resource path of an inline sprite
  float x = 0;         // the pen, on the baseline
  float baseline = 0;
  float width = 0;     // advance
  float height = 0;    // sprites: drawn height
};

struct TextLayout {
  std::vector<LaidGlyph> glyphs;  // spaces and line breaks left out
  std::vector<float> lineWidths;
  float width = 0;   // widest line
  float height = 0;  // lines x line height
  float lineHeight = 0;
};

TextLayout LayoutText(std::string_view text, const TextSettings& settings);
// The same into `out`, whose storage is reused: a label laid out again allocates only when it grew.
void LayoutText(std::string_view text, const TextSettings& settings, TextLayout& out);

// The largest size in [minSize, maxSize] at which the text fits the rectangle (minSize if none does).
int BestFitSize(std::string_view text, TextSettings settings, int minSize, int maxSize);

}  // namespace engine::ui
