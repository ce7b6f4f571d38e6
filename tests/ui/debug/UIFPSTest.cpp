// The developer overlay: its frame rate, the slot layout of its buttons, and what each developer
// button does in a running game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "extras/fly/FlyGoldMgr.h"
#include "model/buff/BuffManager.h"
#include "model/player/PlayerManager.h"
#include "support/headless_game.h"
#include "ui/debug/UIFPS.h"
#include "ui/form/UI.h"
#include "ui/noad/UILock.h"
#include "ui/noad/UINoAd.h"

namespace {

// Boots a game with the developer overlay open and checks the overlay's label, button slots and
// button actions against the running game. SetUp starts the game before it shows the form, since
// fps is borrowed from the UI. The tests find a button by its caption, press it, run a few frames,
// then read the wallet, the managers or the list of shown forms for the result.
class UIFPSTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Start();
    game.Frames(12);
    UI::Instance()->ShowForm<UIFPS>();
    fps = UI::Instance()->GetForm<UIFPS>(true);
    ASSERT_NE(fps, nullptr);
  }
  // A form that exists but whose canvas is not in the shown list counts as not showing.
  template <class T>
  bool Showing() {
    T* form = UI::Instance()->GetForm<T>(false);
    const auto& list = UI::Instance()->ShowUIList();
    return form && std::find(list.begin(), list.end(), form->uiCanvas) != list.end();
  }
  std::string Caption(engine::Button* b) { return b->node()->GetComponentInChildren<engine::Text>(true)->text(); }
  // Searches the buttons drawn at this moment, so a folded overlay gives null.
  engine::Button* Drawn(const std::string& caption) {
    for (engine::Button* b : fps->DrawnButtons())
      if (Caption(b) == caption) return b;
    return nullptr;
  }
  bool OpenShown() { return fps->btnOpen->node()->activeInHierarchy(); }
  bool LabelShown() { return fps->lb_fps->node()->activeInHierarchy(); }

  HeadlessGame game{"Scenes/RenderTest"};
  UIFPS* fps = nullptr;
};

TEST_F(UIFPSTest, ButtonSlotsFillAColumnAndThenMoveRight) {
  struct Case {
    int index;
    UIFPS::SlotRect rect;
  };
  // 1334 high: 18 rows per column.
  const Case cases[] = {
      {1, {40, 70, 240, 70}}, {18, {40, 1260, 240, 70}}, {19, {280, 70, 240, 70}}, {37, {520, 70, 240, 70}}};
  // Slots count from 1 and run down 70 at a time, then right by 240. Slot 37 is two full columns
  // of 18 plus one, so it is at the top of the third column: x = 40 + 2 * 240 = 520, y = 70.
  for (const Case& c : cases) EXPECT_EQ(fps->ButtonSlot(c.index, 1334), c.rect) << c.index;
}

TEST_F(UIFPSTest, TheOverlayShowsTheFrameRateAndOutlivesTheSceneSwitch) {
  EXPECT_EQ(fps->fpsText, "FPS");
  game.Frames(60);
  // rfind from position 0 matches only at the start, so this is a prefix test that leaves the
  // changing number open.
  EXPECT_EQ(fps->fpsText.rfind("FPS: ", 0), 0u) << fps->fpsText;
  EXPECT_EQ(fps->lb_fps->text(), fps->fpsText);
  UI::Instance()->CloseAllForm();
  // Frames run before the check so that a delayed close would show up too.
  game.Frames(30);
  EXPECT_TRUE(Showing<UIFPS>());

  // Nothing registered: after "∨" only the frame rate remains.
  fps->list.clear();
  EXPECT_TRUE(OpenShown());
  fps->OnClick("btnOpen");
  EXPECT_FALSE(OpenShown());
  EXPECT_TRUE(LabelShown());
  EXPECT_TRUE(fps->DrawnButtons().empty());
}

TEST_F(UIFPSTest, EachDeveloperButtonDoesWhatItSays) {
  auto& wallet = PlayerInfo::PlayerManager::Instance().GoldInterface();
  struct Case {
    const char* caption;
    std::function<bool()> done;
  };
  // The starting amounts are kept because the checks look for the exact gain, whatever the wallet
  // held at boot.
  const double gold0 = wallet.Gold();
  const int diamonds0 = wallet.Diamond();
  // The cases run in this order on one game with no reset between them. Close has to be last,
  // because it folds the overlay and no later button could be found.
  const Case cases[] = {
      {"Gold +1000", [&] { return wallet.Gold() == gold0 + 1000; }},
      {"Diamonds +100", [&] { return wallet.Diamond() == diamonds0 + 100; }},
      {"Flying coins", [] { return FlyGold::FlyGoldMgr::Instance().isFly &&
                                   FlyGold::FlyGoldMgr::Instance().CurrentType() == FlyGold::FlyRewardType::Coin; }},
      {"Boost 5 min", [] { return Buff::BuffManager::Instance().CheckBuffIsActive(Buff::BuffType::Boost); }},
      {"No-ads panel", [&] { return Showing<UINoAd>(); }},
      {"Lock panel", [&] { return Showing<UILock>(); }},
      {"Show/hide FPS", [&] { return !LabelShown(); }},
      {"∧  Close", [&] { return OpenShown() && fps->DrawnButtons().empty(); }},
  };
  fps->btnOpen->Press();
  // A button added to the overlay without a case here fails at this line.
  ASSERT_EQ(fps->DrawnButtons().size(), std::size(cases));
  for (const Case& c : cases) {
    // Looked up afresh for each case, so no button pointer has to outlive the press before it.
    engine::Button* b = Drawn(c.caption);
    ASSERT_NE(b, nullptr) << c.caption;
    // Shows that the press causes the result: a condition that already held would prove nothing.
    EXPECT_FALSE(c.done()) << c.caption << " before the press";
    b->Press();
    game.Frames(2);
    EXPECT_TRUE(c.done()) << c.caption;
  }
  // Slots in order under the folded "∨": the first entry in slot 1.
  fps->btnOpen->Press();
  EXPECT_EQ(Caption(fps->DrawnButtons().front()), "Gold +1000");
  // Slot 1 has y 70 measured downward, while the anchored position counts upward, hence -70.
  EXPECT_EQ(fps->DrawnButtons().front()->node()->GetComponent<engine::RectTransform>()->anchoredPosition(),
            glm::vec2(40, -70));
}

}  // namespace
