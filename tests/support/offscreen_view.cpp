/*
 * Swaps a game's frame loop onto a hidden desktop window and reads the drawn picture back so that
 * tests can measure it. Open has to succeed before Frames is called, and Read has to succeed
 * before Pixel and Share have a picture to look at. Close hands the loop back to the headless
 * backend first and destroys the window after, so the loop is not left with a dead backend.
 */
#include "support/offscreen_view.h"

#include <cstdlib>

#include "ui/form/BaseUI.h"
#include "ui/form/UICanvas.h"

bool OffscreenView::Open(HeadlessGame& game, int w, int h, std::string* why) {
  // The final 0 keeps a video driver that the environment already names.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::DesktopOptions o;
  o.width = w;
  o.height = h;
  o.hidden = true;
  o.vsync = false;
  o.adaptiveMsaa = false;
  std::string error;
  desktop_ = engine::CreateDesktopBackend(game.scene(), o, &error);
  if (!desktop_) {
    if (why) *why = "no OpenGL 3.3 context on this machine (" + error + ")";
    return false;
  }
  desktop_->SetWindowSize(w, h);
  game_ = &game;
  game.app().loop().SetBackend(desktop_.get());
  return true;
}

void OffscreenView::Close() {
  if (game_ && desktop_) game_->app().loop().SetBackend(&game_->backend);
  desktop_.reset();
  game_ = nullptr;
}

void OffscreenView::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    desktop_->PumpEvents();
    game_->Frame();
  }
}

bool OffscreenView::Read(const std::string& name) {
  if (!desktop_ || !desktop_->ReadPixels(pixels, width, height)) return false;
  if (const char* dir = std::getenv("TIDY_RENDER_SHOTS")) desktop_->SaveScreenshot(std::string(dir) + "/" + name);
  return true;
}

engine::Rect OffscreenView::ScreenRect(BaseUI* form, engine::Node* node) {
  glm::vec3 corners[4];
  node->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
  const engine::Camera* cam = form->uiCanvas->canvas->EventCamera();
  const glm::vec2 a = engine::RectTransformUtility::WorldToScreenPoint(cam, corners[0]);
  const glm::vec2 b = engine::RectTransformUtility::WorldToScreenPoint(cam, corners[2]);
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

const std::uint8_t* OffscreenView::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
  // Row 0 of the buffer is the top of the picture, so y is flipped: at height 800, y 0 reads row
  // 799.
  return &pixels[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
}

double OffscreenView::Share(const engine::Rect& r, bool (*match)(const std::uint8_t*), int inset) const {
  int hits = 0, all = 0;
  for (int y = int(r.yMin()) + inset; y < int(r.yMax()) - inset; ++y)
    for (int x = int(r.xMin()) + inset; x < int(r.xMax()) - inset; ++x) {
      const std::uint8_t* p = Pixel(x, y);
      // Points off the picture are left out of the total, so they do not lower the share.
      if (!p) continue;
      ++all;
      hits += match(p);
    }
  // An inset that leaves no pixels gives 0, not a division by zero.
  return all ? double(hits) / all : 0;
}
