// The achievement list and its notice drawn offscreen over the booted town: the cream card with its
// orange header, white rows, the green claim button of a reached achievement and the veil over one
// not reached yet. TIDY_RENDER_SHOTS=<folder> keeps the pictures.
// A program of its own: the software GL driver keeps allocations the leak checker would blame on us.
#include <gtest/gtest.h>

#include <cstdlib>

#include "goals/achievement/AchievementManager.h"
#include "platform/ui.h"
#include "support/offscreen_view.h"
#include "ui/achievement/UIAchievement.h"
#include "ui/achievement/UIAchievementComponent.h"
#include "ui/house/HousePanelFixture.h"

namespace {

struct Rgb {
  int r, g, b;
};

class AchievementRender : public HousePanelFixture {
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
  void Draw(const std::string& name) {
    for (int i = 0; i < 30; ++i) game.app().loop().Step(1.0 / 60.0);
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
  static std::string Str(Rgb c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
  }

  static constexpr int kWidth = 450, kHeight = 800;
  static constexpr Rgb kCream{252, 245, 227};
  static constexpr Rgb kHeader{250, 148, 51};
  static constexpr Rgb kWhite{255, 255, 255};
  static constexpr Rgb kGreen{77, 194, 89};
  OffscreenView view;
};

TEST_F(AchievementRender, TheListShowsReachedAndUnreachedRowsOverTheTown) {
  for (int i = 0; i < 50; ++i) Wallet().AddGold(1);  // the first achievement is reached
  const auto shown = Achievement::AchievementManager::Instance().ShownAchievements();
  Forms().ShowForm<UIAchievement>(std::vector<std::vector<Achievement::AchievementInfo*>>{shown});
  Draw("UIAchievement");
  // The card (680 x 1010 around y 30), its header, the dimmed town beside it.
  EXPECT_TRUE(Near(At(-328, 30), kCream)) << "body " << Str(At(-328, 30));
  EXPECT_TRUE(Near(At(-306, 463), kHeader)) << "header " << Str(At(-306, 463));
  const Rgb outside = At(-360, 30);
  EXPECT_LT(outside.r + outside.g + outside.b, 3 * 230) << "the town behind is dimmed";
  // The first row (centre y 291): white card, green claim button at its right.
  EXPECT_TRUE(Near(At(-300, 291), kWhite)) << "row " << Str(At(-300, 291));
  EXPECT_TRUE(Near(At(220, 291 + 30), kGreen)) << "claim " << Str(At(220, 321));
  // The second row is not reached: its button sits under the veil, paler than a live one.
  const Rgb veiled = At(220, 95 + 30);
  EXPECT_FALSE(Near(veiled, kGreen)) << "veiled " << Str(veiled);
  EXPECT_GT(veiled.r + veiled.g + veiled.b, kGreen.r + kGreen.g + kGreen.b);
}

TEST_F(AchievementRender, TheNoticeShowsItsReward) {
  for (int i = 0; i < 50; ++i) Wallet().AddGold(1);
  Achievement::AchievementInfo* first = Achievement::AchievementManager::Instance().ShownAchievements().front();
  ASSERT_TRUE(first->GetReward());
  Forms().ShowForm<UIAchievementComponent>(std::vector<Achievement::AchievementInfo*>{first});
  Draw("UIAchievementComponent");
  // The 560 x 600 card around y 30 and its header.
  EXPECT_TRUE(Near(At(-268, 30), kCream)) << "body " << Str(At(-268, 30));
  EXPECT_TRUE(Near(At(-246, 258), kHeader)) << "header " << Str(At(-246, 258));
  // The gold medal beside its star.
  const Rgb medal = At(-70, 40);
  EXPECT_TRUE(Near(medal, {255, 219, 115}, 20)) << "medal " << Str(medal);
}

// Scrolled half a row down, the list's rows are cut at its edges: above the list the header and the
// card show, never a row; the row that straddles the top edge shows only its lower part.
TEST_F(AchievementRender, ScrolledRowsStayInsideTheListsView) {
  const auto shown = Achievement::AchievementManager::Instance().ShownAchievements();
  Forms().ShowForm<UIAchievement>(std::vector<std::vector<Achievement::AchievementInfo*>>{shown});
  for (int i = 0; i < 30; ++i) game.app().loop().Step(1.0 / 60.0);
  UIAchievement* panel = Forms().GetForm<UIAchievement>(true);
  engine::ScrollRect* list = panel->scrollRect;
  engine::RectTransform* content = list->content;
  content->SetAnchoredPosition(content->anchoredPosition() + glm::vec2(0, 290));  // 1.5 rows
  Draw("UIAchievementScrolled");
  const engine::Rect listRect = engine::RectTransformUtility::ScreenRect(list->node()->GetComponent<engine::RectTransform>());
  auto cream = [](const std::uint8_t* p) {
    return std::abs(p[0] - 252) <= 14 && std::abs(p[1] - 245) <= 14 && std::abs(p[2] - 227) <= 14;
  };
  auto row = [](const std::uint8_t* p) {  // anything of a row: its white card, medal, bar, button
    return !(std::abs(p[0] - 252) <= 6 && std::abs(p[1] - 245) <= 6 && std::abs(p[2] - 227) <= 6);
  };
  // Just outside the list, above (under the header) and below: the card's cream, no row.
  const engine::Rect above{listRect.xMin() + 20, listRect.yMax() + 2, listRect.width - 40, 6};
  const engine::Rect below{listRect.xMin() + 20, listRect.yMin() - 8, listRect.width - 40, 6};
  EXPECT_GT(listRect.width, 100);
  EXPECT_GT(view.Share(above, cream, 0), 0.97) << "a row shows above the list";
  EXPECT_GT(view.Share(below, cream, 0), 0.97) << "a row shows below the list";
  // Just inside the top edge the second row's card shows, cut where the list begins.
  const engine::Rect inside{listRect.xMin() + 20, listRect.yMax() - 8, listRect.width - 40, 6};
  EXPECT_GT(view.Share(inside, row, 0), 0.9) << "the straddling row is drawn in part";
}

}  // namespace
