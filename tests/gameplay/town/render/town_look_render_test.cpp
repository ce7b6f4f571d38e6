// The town looks the same with and without anti-aliasing: the slow-frame rule drops multisampling in
// play, and the picture after the drop must keep its colours and its shadows.
// TIDY_RENDER_SHOTS=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/offscreen_view.h"

namespace {

struct Look {
  double r = 0, g = 0, b = 0;
  double Brightness() const { return (r + g + b) / 3.0; }
};

Look MeanColour(const OffscreenView& view) {
  Look m;
  const std::size_t n = static_cast<std::size_t>(view.width) * view.height;
  for (std::size_t i = 0; i < n; ++i) {
    m.r += view.pixels[i * 4];
    m.g += view.pixels[i * 4 + 1];
    m.b += view.pixels[i * 4 + 2];
  }
  m.r /= n, m.g /= n, m.b /= n;
  return m;
}

// Pixels much darker than the lawn around them: the shadows of trees, houses and the hero.
double ShadowShare(const OffscreenView& view) {
  std::size_t dark = 0, n = static_cast<std::size_t>(view.width) * view.height;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t* p = &view.pixels[i * 4];
    if (p[1] > p[0] && p[1] > p[2] && p[1] < 170 && p[1] > 60) ++dark;  // shaded green
  }
  return static_cast<double>(dark) / n;
}

TEST(TownLook, DroppingAntiAliasingKeepsColoursAndShadows) {
  engine::Screen::ResetForTests(450, 800);
  HeadlessGame game;
  game.Start();
  game.Frames(132);  // the boot, then the camera settles behind the hero
  OffscreenView view;
  std::string why;
  if (!view.Open(game, 450, 800, &why)) GTEST_SKIP() << why;

  view.desktop()->SetMsaaSamples(4);
  view.Frames(3);
  const bool multisampled = view.desktop()->MsaaSamples() > 0;
  ASSERT_TRUE(view.Read("town_msaa.png"));
  const Look with = MeanColour(view);
  const double shadowsWith = ShadowShare(view);

  view.desktop()->SetMsaaSamples(0);
  view.Frames(3);
  EXPECT_EQ(view.desktop()->MsaaSamples(), 0);
  ASSERT_TRUE(view.Read("town_no_msaa.png"));
  const Look without = MeanColour(view);
  const double shadowsWithout = ShadowShare(view);
  view.Close();
  engine::Screen::ResetForTests();

  if (!multisampled) GTEST_SKIP() << "the driver offers no multisampling";
  EXPECT_NEAR(without.Brightness(), with.Brightness(), 0.03 * with.Brightness());
  EXPECT_NEAR(without.g, with.g, 0.03 * with.g);
  EXPECT_GT(shadowsWith, 0.005);
  EXPECT_NEAR(shadowsWithout, shadowsWith, 0.25 * shadowsWith);
}

}  // namespace
