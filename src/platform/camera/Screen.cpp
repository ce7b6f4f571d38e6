/*
 * Works out the resolution the game draws at, and the safe area in those pixels, from static state
 * shared by the whole program. Changes of window size, device ratio or cap are stored first and
 * then go through Resize, which starts again from the window's size, so repeated calls do not pile
 * up rounding. SetResolution writes the size directly instead.
 */
#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's safe-area insets in CSS pixels, and its width in CSS pixels, through a probe element
// padded by env(): top, right, bottom, left, width into out[0..4].
// clang-format off
EM_JS(void, tidy_page_safe_area, (float* out), {
  let probe = document.getElementById("tidy-safe-area");
  if (!probe) {
    // Made once and found by its id afterwards. Computed padding turns the env() values into pixel
    // lengths that a script can parse.
    probe = document.createElement("div");
    probe.id = "tidy-safe-area";
    probe.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;" +
        "padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)";
    document.body.appendChild(probe);
  }
  const s = getComputedStyle(probe);
  const v = [s.paddingTop, s.paddingRight, s.paddingBottom, s.paddingLeft].map(function(p) { return parseFloat(p) || 0; });
  v.push(document.documentElement.clientWidth || window.innerWidth || 0);
  HEAPF32.set(v, out >> 2);
});
// clang-format on
#endif

namespace engine {

void Screen::SetResolution(int w, int h, bool fullScreen) {
  if (w < 1 || h < 1) {
    log::Warning("Screen::SetResolution: refused " + std::to_string(w) + " x " + std::to_string(h) +
                 "; both sides must be at least 1 pixel");
    return;
  }
  // Only the width is remembered. The height set here lasts until the next Resize, which derives
  // it from the window's shape.
  requestedWidth_ = w;
  width_ = w;
  height_ = h;
  fullScreen_ = fullScreen;
}

void Screen::SetWindowSize(int w, int h) {
  if (w < 1 || h < 1) return;  // minimised windows report 0: keep the last real size
  windowWidth_ = w;
  windowHeight_ = h;
#ifdef __EMSCRIPTEN__
  // A turned phone moves its notch: the page's insets are read again with every new size.
  float page[5] = {};
  tidy_page_safe_area(page);
  // A window 1170 pixels wide on a page of 390 CSS pixels gives 3, so an inset of 47 becomes 141
  // window pixels.
  const float perCssPixel = page[4] > 0 ? static_cast<float>(w) / page[4] : 1.0f;
  deviceInsets_ = {page[0] * perCssPixel, page[1] * perCssPixel, page[2] * perCssPixel, page[3] * perCssPixel};
#endif
  Resize();
}

void Screen::Resize() {
  // The cap applies first, then the requested width, which can only shrink the picture. A 1170 x
  // 2532 window at ratio 3 with cap 2 becomes 780 x 1688; a request for 750 then makes it 750 x
  // 1623. The product is taken in long long so that it cannot overflow an int.
  const float scale = renderScale();
  int w = windowWidth_, h = windowHeight_;
  if (scale < 1.0f) {
    w = std::max(1, static_cast<int>(std::lround(static_cast<double>(w) * scale)));
    h = std::max(1, static_cast<int>(std::lround(static_cast<double>(h) * scale)));
  }
  if (requestedWidth_ > 0 && requestedWidth_ < w) {
    h = std::max(1, static_cast<int>(static_cast<long long>(h) * requestedWidth_ / w));
    w = requestedWidth_;
  }
  width_ = w;
  height_ = h;
}

void Screen::SetDevicePixelRatio(float ratio) {
  devicePixelRatio_ = std::isfinite(ratio) && ratio >= 0.1f ? ratio : 1.0f;
  Resize();
}

void Screen::SetPixelRatioCap(float cap) {
  pixelRatioCap_ = std::isfinite(cap) && cap > 0 ? cap : 0.0f;
  Resize();
}

float Screen::DefaultPixelRatioCap() {
#ifdef __EMSCRIPTEN__
  return 2.0f;
#else
  return 0.0f;
#endif
}

float Screen::renderScale() {
  if (pixelRatioCap_ <= 0 || pixelRatioCap_ >= devicePixelRatio_) return 1.0f;
  // The cap is above 0 and below the ratio here, so the result lies between 0 and 1.
  return pixelRatioCap_ / devicePixelRatio_;
}

void Screen::SetSafeAreaInsets(const ScreenInsets& insets) {
  auto clean = [](float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; };
  insets_ = {clean(insets.top), clean(insets.right), clean(insets.bottom), clean(insets.left)};
}

ScreenInsets Screen::safeAreaInsets() {
  // The larger value, not the sum, so an edge reported by both sources counts once.
  return {std::max(insets_.top, deviceInsets_.top), std::max(insets_.right, deviceInsets_.right),
          std::max(insets_.bottom, deviceInsets_.bottom), std::max(insets_.left, deviceInsets_.left)};
}

ScreenRect Screen::safeArea() {
  const ScreenInsets insets = safeAreaInsets();
  const float ww = static_cast<float>(std::max(1, windowWidth_)), wh = static_cast<float>(std::max(1, windowHeight_));
  const float sx = static_cast<float>(width_) / ww, sy = static_cast<float>(height_) / wh;
  // Insets wider than the window leave a sliver in its middle, never a negative area.
  const float left = std::min(insets.left, ww * 0.5f), right = std::min(insets.right, ww * 0.5f);
  const float top = std::min(insets.top, wh * 0.5f), bottom = std::min(insets.bottom, wh * 0.5f);
  // The origin is at the bottom, so y comes from the bottom inset. A 1000 x 2000 window drawn at
  // 500 x 1000 with top 100 and bottom 60 gives y 30 and height 920.
  return {left * sx, bottom * sy, std::max(0.0f, (ww - left - right) * sx), std::max(0.0f, (wh - top - bottom) * sy)};
}

void Screen::ResetForTests(int w, int h) {
  requestedWidth_ = 0;
  fullScreen_ = false;
  neverSleep_ = false;
  devicePixelRatio_ = 1;
  pixelRatioCap_ = 0;
  insets_ = {};
  deviceInsets_ = {};
  windowWidth_ = width_ = w;
  windowHeight_ = height_ = h;
}

}  // namespace engine
