#pragma once
// The one texture every UI graphic samples: sprites, glyphs and a white patch for plain colour share
// it, so a canvas draws in one call. Pixels live here (RGBA, top row first); the renderer uploads the
// rows that changed. Regions are packed in shelves and never freed: sprites and glyph sizes are few.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace engine::ui {

// Where a picture sits: uv of its lower left and upper right corners (GL's rows run bottom-up, the
// atlas's top-down, so min.y > max.y), and its size in pixels.
struct AtlasRegion {
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
  int width = 0, height = 0;
  bool ok = false;
  glm::vec2 Uv(glm::vec2 t) const { return uvMin + (uvMax - uvMin) * t; }
};

class UiAtlas {
 public:
  static constexpr int kSize = 2048;
  static UiAtlas& Instance();

  // A solid white spot: plain colours sample it.
  glm::vec2 WhiteUv() const { return white_; }
  // A PNG by resource path ("Sprites/Gold"), loaded once. A file that cannot be read logs one line
  // and answers a region with ok == false.
  const AtlasRegion& Sprite(std::string_view resourcePath);
  // Copies an RGBA (or, with channels 1, a coverage mask drawn white) picture in; ok == false with a
  // warning when the atlas is full.
  AtlasRegion Add(const std::uint8_t* pixels, int width, int height, int channels);

  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Bumped whenever pixels change; the rows [dirtyBegin, dirtyEnd) changed since TakeDirty.
  std::uint64_t version() const { return version_; }
  void TakeDirty(int& begin, int& end);

 private:
  UiAtlas();
  bool Allocate(int width, int height, int& x, int& y);
  std::vector<std::uint8_t> pixels_;
  // Found by any string view, so a lookup (every drawn frame) builds no string.
  struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
  };
  std::unordered_map<std::string, AtlasRegion, PathHash, std::equal_to<>> sprites_;
  glm::vec2 white_{0.0f};
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  int dirtyBegin_ = kSize, dirtyEnd_ = 0;
  std::uint64_t version_ = 1;
  bool fullReported_ = false;
};

}  // namespace engine::ui
