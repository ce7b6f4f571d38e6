#pragma once
// A booted headless game drawn into a hidden window, for tests that check what the player would see.
// With no display it uses SDL's offscreen driver; with no OpenGL 3.3 context at all, Open() says why
// and the test skips.
//
//   OffscreenView view;
//   if (!view.Open(game, 450, 800, &why)) GTEST_SKIP() << why;
//   view.Frames(30);
//   ASSERT_TRUE(view.Read("panel.png"));   // TIDY_RENDER_SHOTS=<dir> keeps the picture
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/ui.h"
#include "support/headless_game.h"

class BaseUI;

class OffscreenView {
 public:
  OffscreenView() = default;
  ~OffscreenView() { Close(); }
  OffscreenView(const OffscreenView&) = delete;
  OffscreenView& operator=(const OffscreenView&) = delete;

  // Opens the window over the game's scene and makes it the frame loop's backend.
  bool Open(HeadlessGame& game, int width, int height, std::string* why);
  // Gives the loop back to the game's headless backend.
  void Close();

  // Frames with the window's events pumped, as the desktop loop runs them.
  void Frames(int n);
  // Reads the last frame into `pixels` (rows bottom up) and keeps it as a PNG under TIDY_RENDER_SHOTS.
  bool Read(const std::string& name);

  // A UI node's rectangle on the screen (origin bottom left), through its form's canvas camera.
  static engine::Rect ScreenRect(BaseUI* form, engine::Node* node);
  // The share of a screen rectangle's pixels, `inset` pixels in from its edges, that `match` accepts.
  double Share(const engine::Rect& r, bool (*match)(const std::uint8_t*), int inset = 4) const;
  // The RGBA of a screen pixel (origin bottom left), or nullptr outside the picture.
  const std::uint8_t* Pixel(int x, int y) const;

  engine::DesktopBackend* desktop() const { return desktop_.get(); }
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;

 private:
  HeadlessGame* game_ = nullptr;
  std::unique_ptr<engine::DesktopBackend> desktop_;
};
