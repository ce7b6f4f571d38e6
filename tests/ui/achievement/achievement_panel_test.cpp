// The achievement list and the collected-reward notice as the player meets them: opened from the
// HUD's Goals button, rows filled from the achievements, a reward collected from its row, and the
// list back as it was once the notice closes.
#include <gtest/gtest.h>

#include "goals/achievement/AchievementManager.h"
#include "ui/achievement/UIAchievement.h"
#include "ui/achievement/UIAchievementComponent.h"
#include "ui/house/HousePanelFixture.h"
#include "ui/hud/UIMain.h"

using Achievement::AchievementInfo;
using Achievement::AchievementManager;

namespace {

class AchievementPanel : public HousePanelFixture {
 protected:
  UIAchievement* Panel() { return Forms().GetForm<UIAchievement>(false); }
  // The row node that shows this achievement, if it is in the visible window.
  UIAchievement_Child* RowOf(const AchievementInfo* info) {
    for (const auto& item : Panel()->listView->Items())
      if (item.data == info) return item.component.Get();
    return nullptr;
  }
  void OpenFromHud() {
    UIMain* hud = Forms().GetForm<UIMain>(false);
    ASSERT_NE(hud, nullptr);
    Press(hud, "btnAchievement");
    Settle();
  }
  static AchievementInfo* First() { return AchievementManager::Instance().ShownAchievements().front(); }
};

TEST_F(AchievementPanel, TheGoalsButtonOpensTheOpenWorldsAchievements) {
  OpenFromHud();
  ASSERT_TRUE(Showing<UIAchievement>());
  const auto& shown = Panel()->Shown();
  EXPECT_EQ(shown.size(), AchievementManager::Instance().GetAchievementMgr(1)->AchievementIDList().size());
  UIAchievement_Child* row = RowOf(First());
  ASSERT_NE(row, nullptr) << "the first row is in view";
  EXPECT_EQ(row->lb_content->text(), "Cash in 50 times in area 1");
  EXPECT_EQ(row->lb_reward->text(), "AWARD:income +5%");
  EXPECT_EQ(row->lb_progress->text(), "0/50");
  EXPECT_FLOAT_EQ(row->slider->fillAmount, 0.0f);
  EXPECT_TRUE(row->unActive->activeSelf());
  EXPECT_TRUE(row->btnGet->node()->activeSelf());
  EXPECT_FALSE(row->btnGet->interactable) << "not reached yet";
  EXPECT_FALSE(row->nd_GetReward->activeSelf());
}

TEST_F(AchievementPanel, CollectingShowsTheNoticeAndTheListComesBackAsItWas) {
  for (int i = 0; i < 60; ++i) Wallet().AddGold(1);  // ten cash-ins more than the first one asks
  OpenFromHud();
  AchievementInfo* first = First();
  UIAchievement_Child* row = RowOf(first);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->lb_progress->text(), "50/50") << "never more than the target";
  EXPECT_FLOAT_EQ(row->slider->fillAmount, 1.0f);
  EXPECT_FALSE(row->unActive->activeSelf());
  ASSERT_TRUE(row->btnGet->interactable);

  row->btnGet->Press();
  EXPECT_TRUE(first->IsGetReward());
  EXPECT_TRUE(row->nd_GetReward->activeSelf());
  EXPECT_FALSE(row->btnGet->node()->activeSelf());
  Settle();
  EXPECT_FALSE(Showing<UIAchievement>());
  ASSERT_TRUE(Showing<UIAchievementComponent>());
  auto* notice = Forms().GetForm<UIAchievementComponent>(false);
  EXPECT_EQ(notice->lb_reward->text(), "AWARD:income +5%");
  EXPECT_EQ(notice->Shown(), first);

  notice->CloseForm();
  Settle();
  EXPECT_FALSE(Showing<UIAchievementComponent>());
  ASSERT_TRUE(Showing<UIAchievement>()) << "the list returns once the notice has gone";
  EXPECT_EQ(Panel()->Shown().front(), first);
  UIAchievement_Child* again = RowOf(first);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->nd_GetReward->activeSelf());

  // Collected for good: a second press is not possible and a direct call only logs.
  EXPECT_FALSE(first->GetReward());
}

TEST_F(AchievementPanel, ShownWithoutAnythingTheNoticeSaysSoAndTheListKeepsItsRows) {
  OpenFromHud();
  const std::size_t rows = Panel()->Shown().size();
  Forms().CloseForm<UIAchievement>();
  Settle();
  Forms().ShowForm<UIAchievement>();
  Settle();
  EXPECT_EQ(Panel()->Shown().size(), rows);
  Forms().ShowForm<UIAchievementComponent>();
  Settle();
  EXPECT_EQ(Forms().GetForm<UIAchievementComponent>(false)->lb_reward->text(), "");
}

// "Claim all" collects every reached reward at once, and one notice tells them all; it shows only
// while a reward is ready.
TEST_F(AchievementPanel, ClaimAllCollectsEveryReachedRewardAndOneNoticeTellsThem) {
  OpenFromHud();
  ASSERT_NE(Panel()->btnClaimAll, nullptr);
  EXPECT_FALSE(Panel()->btnClaimAll->node()->activeSelf()) << "nothing reached yet";
  Panel()->CloseForm();
  Settle();

  for (int i = 0; i < 60; ++i) Wallet().AddGold(1);  // the first row's cash-ins
  World(1).GetEmployHouse().StartUnlock();         // and the area's "Open a house"
  Settle();
  std::vector<AchievementInfo*> ready;
  for (AchievementInfo* a : AchievementManager::Instance().ShownAchievements())
    if (a->CheckCanReward()) ready.push_back(a);
  ASSERT_GE(ready.size(), 2u);
  OpenFromHud();
  ASSERT_TRUE(Panel()->btnClaimAll->node()->activeSelf());
  Press(Panel(), "panel/btnClaimAll");
  Settle();

  for (const AchievementInfo* a : ready) EXPECT_TRUE(a->IsGetReward());
  ASSERT_TRUE(Showing<UIAchievementComponent>());
  auto* notice = Forms().GetForm<UIAchievementComponent>(false);
  std::string expected;
  for (const AchievementInfo* a : ready) expected += (expected.empty() ? "" : "\n") + a->GetRewardStr();
  EXPECT_EQ(notice->lb_reward->text(), expected);

  notice->CloseForm();
  Settle();
  ASSERT_TRUE(Showing<UIAchievement>());
  EXPECT_FALSE(Panel()->btnClaimAll->node()->activeSelf()) << "nothing left to claim";
}

// The rows the badge counts come first, whatever their place in the table; collected ones go last.
TEST_F(AchievementPanel, ReachedRowsComeFirstAndCollectedOnesLast) {
  const auto& all = AchievementManager::Instance().ShownAchievements();
  ASSERT_GE(all.size(), 4u);
  AchievementInfo* reached = nullptr;
  // Opening a house reaches the area's "Open a house" row, which lies past the table's first rows.
  World(1).GetEmployHouse().StartUnlock();
  Settle();
  for (AchievementInfo* a : all)
    if (a != all.front() && a->CheckCanReward()) reached = a;
  ASSERT_NE(reached, nullptr) << "no achievement reached by opening a house";
  OpenFromHud();
  ASSERT_TRUE(Showing<UIAchievement>());
  const auto& shown = Panel()->Shown();
  ASSERT_EQ(shown.size(), all.size());
  EXPECT_TRUE(shown.front()->CheckCanReward());
  bool seenUnreached = false;
  for (const AchievementInfo* a : shown) {
    if (!a->CheckCanReward()) seenUnreached = true;
    else EXPECT_FALSE(seenUnreached) << "a reached row after one still to do";
  }
}

}  // namespace
