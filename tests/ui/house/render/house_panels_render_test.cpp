// The house panels drawn offscreen over the booted town: each one is on screen with its cream body
// and its header, in front of the dimmed town. TIDY_RENDER_SHOTS=<folder> keeps the pictures.
// A program of its own: the software GL driver keeps allocations the leak checker would blame on us.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "gameplay/unlock/UnlockComponent.h"
#include "platform/ui.h"
#include "support/offscreen_view.h"
#include "ui/house/HousePanelFixture.h"
#include "ui/house/UIHireWork.h"
#include "ui/house/UIItemInfo.h"
#include "ui/house/UIRubbish.h"
#include "ui/house/UITrashInfo.h"
#include "ui/house/UIUnlockWork.h"
#include "ui/house/UIUpgrade.h"
#include "ui/house/UItool.h"

using namespace K537_Game;

namespace {

struct Rgb {
  int r, g, b;
};

class HousePanelRender : public HousePanelFixture {
 protected:
  void SetUp() override {
    HousePanelFixture::SetUp();
    std::string why;
    if (!view.Open(game, kWidth, kHeight, &why)) GTEST_SKIP() << why;
  }
  void TearDown() override {
    view.Close();
    HousePanelFixture::TearDown();
  }

  // Lets the entry animation finish, draws, keeps the picture when asked to.
  void Draw(const std::string& name) {
    for (int i = 0; i < 30; ++i) game.app().loop().Step(1.0 / 60.0);
    ASSERT_TRUE(view.Read(name + ".png"));
  }
  // The pixel at a point of the 750 x 1334 reference, measured from the screen's centre (y up).
  Rgb At(float x, float y) const {
    const float k = static_cast<float>(view.width) / 750.0f;
    const int px = static_cast<int>(static_cast<float>(view.width) / 2 + x * k);
    const int py = static_cast<int>(static_cast<float>(view.height) / 2 - y * k);
    const std::uint8_t* p = &view.pixels[(static_cast<std::size_t>(py) * view.width + px) * 4];
    return {p[0], p[1], p[2]};
  }
  static bool Near(Rgb a, Rgb b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }
  // The panel's body just inside its left edge, and its orange header band.
  void ExpectPanel(float panelWidth, float panelHeight, float panelY = 30) {
    EXPECT_TRUE(Near(At(-panelWidth / 2 + 12, panelY), kCream)) << "body";
    EXPECT_TRUE(Near(At(-panelWidth / 2 + 34, panelY + panelHeight / 2 - 72), kHeader)) << "header";
    const Rgb outside = At(-panelWidth / 2 - 20, panelY);
    EXPECT_LT(outside.r + outside.g + outside.b, 3 * 230) << "the town behind is dimmed";
  }

  static constexpr int kWidth = 450, kHeight = 800;
  static constexpr Rgb kCream{252, 245, 227};
  static constexpr Rgb kHeader{250, 148, 51};
  OffscreenView view;
};

TEST_F(HousePanelRender, EveryHousePanelIsDrawnOverTheTown) {
  SetGold(250);
  World(1).GetEmployHouse().GetHireCharacterInfoByID(0)->StartUnlock();
  Forms().ShowForm<UIHireWork>(std::vector<EmployHouse*>{&World(1).GetEmployHouse()});
  Draw("UIHireWork");
  ExpectPanel(680, 1010);
  Forms().CloseForm<UIHireWork>();

  Forms().ShowForm<UIItemInfo>(std::vector<ItemHouse*>{&World(1).GetItemHouse()});
  Draw("UIItemInfo");
  ExpectPanel(680, 1000);
  Forms().CloseForm<UIItemInfo>();

  Forms().ShowForm<UITrashInfo>(std::vector<TrashCanHouse*>{&World(1).GetTrashCanHouse()});
  Draw("UITrashInfo");
  ExpectPanel(620, 660);
  Forms().CloseForm<UITrashInfo>();

  Forms().ShowForm<UIUnlockWork>(std::vector<HireCharacterInfo*>{World(1).GetEmployHouse().GetHireCharacterInfoByID(0)});
  Draw("UIUnlockWork");
  ExpectPanel(560, 720);
  Forms().CloseForm<UIUnlockWork>();
  Forms().ShowForm<UItool>(std::vector<int>{2});
  Draw("UItool");
  ExpectPanel(560, 700);
  Forms().CloseForm<UItool>();
  World(1).GetTrashCanHouse().LevelUp(true);
  Forms().ShowForm<UIRubbish>(std::vector<TrashCanHouse*>{&World(1).GetTrashCanHouse()});
  Draw("UIRubbish");
  ExpectPanel(560, 560);
  Forms().CloseForm<UIRubbish>();
  Forms().ShowForm<UIUpgrade>();
  Draw("UIUpgrade");
  ExpectPanel(560, 560);
}


// The labels standing in the town (a pad's price, the hero's bag count) lie under a panel's shade like
// the town itself: dimmed with it, never bright over it. At a wide window, where they show beside it.
class ShadeOverLabels : public HousePanelFixture {
 protected:
  void SetUp() override {
    HousePanelFixture::SetUp();
    std::string why;
    if (!view.Open(game, 1280, 720, &why)) GTEST_SKIP() << why;
  }
  void TearDown() override {
    view.Close();
    HousePanelFixture::TearDown();
  }
  // The brightest pixel (sum of its channels) inside a screen rectangle.
  int Brightest(const engine::Rect& r) const {
    int best = 0;
    for (int y = int(r.yMin()); y < int(r.yMax()); ++y)
      for (int x = int(r.xMin()); x < int(r.xMax()); ++x)
        if (const std::uint8_t* p = view.Pixel(x, y)) best = std::max(best, p[0] + p[1] + p[2]);
    return best;
  }
  OffscreenView view;
};

TEST_F(ShadeOverLabels, TheTownsLabelsDimUnderAPanelsShade) {
  std::vector<engine::RectTransform*> labels;
  for (UnlockComponent* pad : game.scene().FindComponents<UnlockComponent>(false))
    if (engine::Node* cost = pad->node()->Find(UnlockComponent::kCostPath)) labels.push_back(cost->GetComponent<engine::RectTransform>());
  ASSERT_FALSE(labels.empty());
  for (int i = 0; i < 90; ++i) game.app().loop().Step(1.0 / 60.0);
  ASSERT_TRUE(view.Read("labels_bright.png"));
  std::vector<int> before;
  for (engine::RectTransform* label : labels) before.push_back(Brightest(engine::RectTransformUtility::VisibleScreenRect(label)));
  IFormService::Current()->ShowForm("UISetting", {});
  for (int i = 0; i < 30; ++i) game.app().loop().Step(1.0 / 60.0);
  ASSERT_TRUE(view.Read("labels_shaded.png"));
  int seen = 0;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const engine::Rect r = engine::RectTransformUtility::VisibleScreenRect(labels[i]);
    if (r.width < 4 || before[i] < 600) continue;  // off the screen, or too small to read
    ++seen;
    EXPECT_LT(Brightest(r), before[i] * 9 / 10) << labels[i]->node()->Path() << " stays bright over the shade";
  }
  EXPECT_GT(seen, 0);
}

}  // namespace
