#pragma once
// Window pixels (top-left origin, what a person, xdotool and a script see) against the screen pixels
// of input.h and the UI (bottom-left origin, the rendering resolution, which may be smaller than the
// window when the resolution is lowered).
#include <glm/glm.hpp>

#include "platform/camera.h"
#include "platform/ui.h"

namespace drive {

inline glm::vec2 WindowScale() {
  const float ww = float(engine::Screen::windowWidth() > 0 ? engine::Screen::windowWidth() : 1);
  const float wh = float(engine::Screen::windowHeight() > 0 ? engine::Screen::windowHeight() : 1);
  return {float(engine::Screen::width()) / ww, float(engine::Screen::height()) / wh};
}

inline glm::vec2 WindowToScreen(glm::vec2 window) {
  const glm::vec2 s = WindowScale();
  return {window.x * s.x, (float(engine::Screen::windowHeight()) - window.y) * s.y};
}

inline engine::Rect ScreenToWindow(const engine::Rect& r) {
  const glm::vec2 s = WindowScale();
  const float x = r.x / s.x, w = r.width / s.x, h = r.height / s.y;
  const float y = float(engine::Screen::windowHeight()) - (r.y + r.height) / s.y;
  return {x, y, w, h};
}

}  // namespace drive
