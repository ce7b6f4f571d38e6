// The achievement list moved as a player moves it: a drag that starts anywhere on the list scrolls
// it (on a row's text, its medal, its Claim button, the gap between two rows), the mouse wheel
// scrolls it, every row can be brought into view, and the Goals badge counts only claimable rows the
// list shows.
#include <gtest/gtest.h>

#include "goals/achievement/AchievementManager.h"
#include "platform/input.h"
#include "ui/achievement/UIAchievement.h"
#include "ui/achievement/UIAchievementComponent.h"
#include "ui/achievement/UIAchievementEntry.h"
#include "ui/house/HousePanelFixture.h"
#include "ui/hud/UIMain.h"

using Achievement::AchievementInfo;
using Achievement::AchievementManager;
using engine::Input;

namespace {

// Moves the open achievement list with injected mouse input and checks its scroll position, which
// is 1 at the top and 0 at the bottom. SetUp opens the list with the shown achievements; Drag and
// the wheel test then feed their input through Step, one frame at a time. The badge test injects
// no input: it compares the HUD's badge with a count made from the achievement data.
class ListScroll : public HousePanelFixture {
 protected:
  void SetUp() override {
    HousePanelFixture::SetUp();
    Forms().ShowForm<UIAchievement>(std::vector<std::vector<AchievementInfo*>>{AchievementManager::Instance().ShownAchievements()});
    Settle();
  }
  UIAchievement* Panel() { return Forms().GetForm<UIAchievement>(false); }
  engine::ScrollRect* List() { return Panel()->scrollRect; }
  // Goes by the item's own index, not its place in Items(). The result can be null, so callers
  // check it before they aim at the row.
  UIAchievement_Child* FirstRow() {
    for (const auto& item : Panel()->listView->Items())
      if (item.index == 0) return item.component.Get();
    return nullptr;
  }
  static glm::vec2 Centre(engine::Node* n) {
    return engine::RectTransformUtility::VisibleScreenRect(n->GetComponent<engine::RectTransform>()).center();
  }
  // Press, move up in small steps (as a hand does), release.
  void Drag(glm::vec2 from, float up) {
    // The press gets a frame of its own at the start point, so the button is seen going down
    // before the pointer moves.
    Input::InjectMousePosition(from);
    Input::InjectMouseButton(0, true);
    Step();
    for (int i = 1; i <= 10; ++i) {
      // Each point is measured from the start: with up = 120 the pointer stands 12, 24 and finally
      // 120 above it.
      Input::InjectMousePosition(from + glm::vec2(0, up * i / 10));
      Step();
    }
    Input::InjectMouseButton(0, false);
    Step();
  }
  // A frame with the injected input taken in first, as the desktop loop does.
  void Step() {
    Input::BeginFrame();
    game.Frame();
  }
  int Shown() const { return static_cast<int>(AchievementManager::Instance().ShownAchievements().size()); }
};

TEST_F(ListScroll, ADragStartingAnywhereOnTheListScrollsIt) {
  struct Start {
    const char* what;
    // The point is worked out by a function because the row's place is known only after the list
    // has been reset for that case.
    glm::vec2 (*at)(UIAchievement_Child*);
  };
  const Start starts[] = {
      {"row text", [](UIAchievement_Child* r) { return Centre(r->lb_content->node()); }},
      {"medal", [](UIAchievement_Child* r) { return Centre(r->node()->Find("card/medal")); }},
      {"Claim button", [](UIAchievement_Child* r) { return Centre(r->btnGet->node()); }},
      {"gap under the row", [](UIAchievement_Child* r) {
         const engine::Rect card = engine::RectTransformUtility::ScreenRect(
             r->node()->Find("card")->GetComponent<engine::RectTransform>());
         // Screen y grows upward, so yMin is the card's lower edge and this point lies 2 below it.
         return glm::vec2(card.center().x, card.yMin() - 2);
       }},
  };
  for (const Start& s : starts) {
    SCOPED_TRACE(s.what);
    // Back to the top for each case; otherwise earlier drags would add up and leave less room to
    // scroll.
    List()->SetVerticalNormalizedPosition(1);
    Settle();
    UIAchievement_Child* row = FirstRow();
    ASSERT_NE(row, nullptr);
    const float before = List()->verticalNormalizedPosition();
    Drag(s.at(row), 120);
    // Dragging up moves towards the end of the list, so the position falls from 1.
    EXPECT_LT(List()->verticalNormalizedPosition(), before - 0.01f);
    EXPECT_FALSE(Showing<UIAchievementComponent>()) << "a drag that starts on Claim is no click";
  }
}

TEST_F(ListScroll, TheWheelScrollsToEveryRow) {
  const glm::vec2 over = Centre(List()->node());
  Input::InjectMousePosition(over);
  // The count is generous on purpose: turns left over at the bottom must not push the position
  // past 0.
  for (int i = 0; i < 40; ++i) {
    Input::InjectScroll({0, -1});
    Step();
  }
  Settle();
  EXPECT_NEAR(List()->verticalNormalizedPosition(), 0.0f, 0.001f) << "at the bottom";
  const auto& items = Panel()->listView->Items();
  // Items() has to hold an entry for each shown achievement, or back() would not be the last one.
  ASSERT_EQ(static_cast<int>(items.size()), Shown());
  ASSERT_NE(items.back().component.Get(), nullptr) << "the last achievement has its row in view";
  const engine::Rect last = engine::RectTransformUtility::VisibleScreenRect(
      items.back().component->node()->Find("card")->GetComponent<engine::RectTransform>());
  const engine::Rect view = engine::RectTransformUtility::ScreenRect(List()->node()->GetComponent<engine::RectTransform>());
  EXPECT_GT(last.height, 100) << "and it is wholly inside the list's view";
  // Half a pixel is allowed for rounding.
  EXPECT_GE(last.yMin(), view.yMin() - 0.5f);
  Input::InjectScroll({0, 3});
  Step();
  EXPECT_GT(List()->verticalNormalizedPosition(), 0.05f) << "turned away from the player, the wheel goes back up";
}

// With one world open the rows shown and all rows could not be told apart: a second world open and a
// third still locked, each with rows ready, and the badge counts the open worlds' rows only.
TEST_F(ListScroll, TheGoalsBadgeCountsTheClaimableRowsTheListShows) {
  World(2).StartUnlock();
  auto ready = [](int world) {  // completes the world's first achievement
    auto& list = AchievementManager::Instance().Managers().at(world)->AchievementIDList();
    ASSERT_FALSE(list.empty());
    list.front()->AddValue(1'000'000'000);
  };
  ready(1);
  ready(2);
  ready(3);
  Settle();
  int shown = 0, all = 0;
  for (const AchievementInfo* info : AchievementManager::Instance().ShownAchievements()) shown += info->CheckCanReward();
  for (const auto& [id, mgr] : AchievementManager::Instance().Managers())
    for (const auto& info : mgr->AchievementIDList()) all += info->CheckCanReward();
  ASSERT_GE(shown, 2);
  ASSERT_GT(all, shown) << "the locked world has a row ready too";
  auto* entry = Forms().GetForm<UIMain>(false)->node()->Find("btnAchievement")->GetComponent<UIAchievementEntry>();
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->badge->activeSelf());
  EXPECT_EQ(entry->lb_badge->text(), std::to_string(shown));
}

}  // namespace
