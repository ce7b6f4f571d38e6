// The spin wheel and the two store layouts drawn offscreen over the booted town: each is on screen
// with its cream body and orange header; the wheel comes to rest with the drawn segment under the
// pointer. TIDY_RENDER_SHOTS=<folder> keeps the pictures.
// A program of its own: the software GL driver keeps allocations the leak checker would blame on us.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "extras/spin/SpinManager.h"
#include "model/player/PlayerManager.h"
#include "support/headless_game.h"
#include "support/offscreen_view.h"
#include "ui/form/UI.h"
#include "ui/spin/UISpin.h"
#include "ui/store/UIShop.h"
#include "ui/store/UIStore.h"

namespace {

struct Rgb {
  int r, g, b;
};

class SpinStoreRender : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Start();
    game.Frames(12);
    std::string why;
    if (!view.Open(game, kWidth, kHeight, &why)) GTEST_SKIP() << why;
  }
  void TearDown() override {
    view.Close();
  }
  void Draw(const std::string& name, int frames = 30) {
    for (int i = 0; i < frames; ++i) game.app().loop().Step(1.0 / 60.0);
    ASSERT_TRUE(view.Read(name + ".png"));
  }
  // The pixel at a point of the 750 x 1334 reference, from the screen's centre (y up).
  Rgb At(float x, float y) const {
    const float k = static_cast<float>(view.width) / 750.0f;
    const int px = static_cast<int>(static_cast<float>(view.width) / 2 + x * k);
    const int py = static_cast<int>(static_cast<float>(view.height) / 2 - y * k);
    const std::uint8_t* p = &view.pixels[(static_cast<std::size_t>(py) * view.width + px) * 4];
    return {p[0], p[1], p[2]};
  }
  static bool Near(Rgb a, Rgb b, int tolerance = 14) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }
  void ExpectPanel(float panelWidth, float panelHeight, float panelY) {
    EXPECT_TRUE(Near(At(-panelWidth / 2 + 12, panelY), kCream)) << "body";
    EXPECT_TRUE(Near(At(-panelWidth / 2 + 40, panelY + panelHeight / 2 - 72), kHeader)) << "header";
  }

  static constexpr int kWidth = 450, kHeight = 800;
  static constexpr Rgb kCream{252, 245, 227};
  static constexpr Rgb kHeader{250, 148, 51};
  HeadlessGame game{"Scenes/Town"};
  OffscreenView view;
};

TEST_F(SpinStoreRender, TheWheelAndTheStoresAreDrawnOverTheTown) {
  UI& forms = *UI::Instance();
  forms.ShowForm<UISpin>();
  Draw("UISpin");
  ExpectPanel(660, 1060, 30);

  // The free spin lands on the second segment: its colour stands under the pointer at rest.
  UISpin* spin = forms.GetForm<UISpin>(true);
  ASSERT_NE(spin, nullptr);
  spin->StartFreeTurnWheel();
  Draw("UISpin_turning", 60);
  Draw("UISpin_landed", 180);
  EXPECT_TRUE(Near(At(0, 30 + 22 + 200), Rgb{255, 194, 56}, 30)) << "segment 2 under the pointer";
  forms.CloseForm<UISpin>();

  PlayerInfo::PlayerManager::Instance().GoldInterface().AddDiamond(50);
  forms.ShowForm<UIShop>();
  Draw("UIShop");
  ExpectPanel(680, 1060, 10);
  forms.CloseForm<UIShop>();

  forms.ShowForm<UIStore>();
  Draw("UIStore");
  ExpectPanel(680, 1060, 10);
}

}  // namespace
