/*
 * Packs pictures into one square RGBA image held in memory and remembers where each named sprite
 * landed. Sprite loads a PNG on the first request for its path and hands it to Add, which gets a
 * spot from Allocate, copies the pixels in, widens the dirty row range and raises the version. The
 * constructor sends a white patch the same way, so it takes the first spot.
 */
#include "platform/ui/UiAtlas.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>

#include "platform/log.h"
#include "platform/resources.h"

namespace engine::ui {

namespace {
constexpr int kPadding = 2;  // transparent gap, so filtering never borrows a neighbour's pixels
}

UiAtlas& UiAtlas::Instance() {
  static UiAtlas atlas;
  return atlas;
}

UiAtlas::UiAtlas() : pixels_(static_cast<std::size_t>(kSize) * kSize * 4, 0) {
  std::vector<std::uint8_t> white(8 * 8 * 4, 255);
  const AtlasRegion r = Add(white.data(), 8, 8, 4);
  // The patch's middle, (4/2048, 4/2048), has white texels all round it, so filtering picks up no
  // other colour.
  white_ = r.Uv({0.5f, 0.5f});
}

bool UiAtlas::Allocate(int width, int height, int& x, int& y) {
  const int w = width + kPadding, h = height + kPadding;
  if (w > kSize || h > kSize) return false;
  // When a cell would cross the right edge, a new shelf starts below the tallest cell of this one.
  // A 100 x 20 picture takes a 102 x 22 cell.
  if (shelfX_ + w > kSize) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > kSize) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

AtlasRegion UiAtlas::Add(const std::uint8_t* src, int width, int height, int channels) {
  AtlasRegion r;
  int x = 0, y = 0;
  if (width <= 0 || height <= 0 || !Allocate(width, height, x, y)) {
    if (!fullReported_ && width > 0 && height > 0) {
      log::Warning("UiAtlas: no room for a " + std::to_string(width) + " x " + std::to_string(height) +
                   " picture; it draws as plain colour");
      fullReported_ = true;
    }
    return r;
  }
  for (int row = 0; row < height; ++row) {
    std::uint8_t* dst = &pixels_[(static_cast<std::size_t>(y + row) * kSize + x) * 4];
    const std::uint8_t* line = src + static_cast<std::size_t>(row) * width * channels;
    if (channels == 4) {
      std::memcpy(dst, line, static_cast<std::size_t>(width) * 4);
    } else {
      for (int i = 0; i < width; ++i) {
        dst[i * 4 + 0] = dst[i * 4 + 1] = dst[i * 4 + 2] = 255;
        dst[i * 4 + 3] = line[i * channels];
      }
    }
  }
  dirtyBegin_ = std::min(dirtyBegin_, y);
  dirtyEnd_ = std::max(dirtyEnd_, y + height);
  ++version_;
  const float s = static_cast<float>(kSize);
  // A picture 20 rows high at y = 10 gets uvMin.y = 30/2048 and uvMax.y = 10/2048.
  r.uvMin = {x / s, (y + height) / s};
  r.uvMax = {(x + width) / s, y / s};
  r.width = width;
  r.height = height;
  r.ok = true;
  return r;
}

const AtlasRegion& UiAtlas::Sprite(std::string_view resourcePath) {
  auto it = sprites_.find(resourcePath);
  if (it != sprites_.end()) return it->second;
  AtlasRegion region;
  const auto file = Resources::FilePath(resourcePath, ".png");
  if (file) {
    int w = 0, h = 0, n = 0;
    if (stbi_uc* data = stbi_load(file->c_str(), &w, &h, &n, 4)) {
      region = Add(data, w, h, 4);
      stbi_image_free(data);
    } else {
      log::Error("Image: cannot read the sprite \"" + std::string(resourcePath) + "\" (" + *file + ": " +
                 (stbi_failure_reason() ? stbi_failure_reason() : "unknown") + "); it draws as plain colour");
    }
  }
  // Failures are stored too, so a missing or unreadable file is tried once. References to map
  // values survive later insertions.
  return sprites_.emplace(std::string(resourcePath), region).first->second;
}

void UiAtlas::TakeDirty(int& begin, int& end) {
  begin = dirtyBegin_;
  end = dirtyEnd_;
  // An empty range, begin past end, so the next Add's min and max yield just its own rows.
  dirtyBegin_ = kSize;
  dirtyEnd_ = 0;
}

}  // namespace engine::ui
