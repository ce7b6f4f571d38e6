// A browser's vibration: the preset's pattern as navigator.vibrate takes it; silently nothing where the
// browser has no such call (most desktops, some phones).
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/haptics.h"

// clang-format off
EM_JS(int, tidy_web_can_vibrate, (), {
  return typeof navigator !== "undefined" && typeof navigator.vibrate === "function" ? 1 : 0;
});

EM_JS(void, tidy_web_vibrate, (const int* pattern, int count), {
  try {
    navigator.vibrate(Array.from(HEAP32.subarray(pattern >> 2, (pattern >> 2) + count)));
  } catch (e) {
  }
});
// clang-format on

namespace engine {
namespace {

class BrowserVibration : public HapticsDevice {
 public:
  void Play(HapticTypes, std::span<const int> pattern) override {
    if (supported_) tidy_web_vibrate(pattern.data(), static_cast<int>(pattern.size()));
  }
  bool IsSupported() const override { return supported_; }

 private:
  bool supported_ = tidy_web_can_vibrate() != 0;
};

}  // namespace

std::unique_ptr<HapticsDevice> MakeBrowserVibration() { return std::make_unique<BrowserVibration>(); }

}  // namespace engine
#endif
