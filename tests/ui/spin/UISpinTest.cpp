// The spin wheel as the player meets it: opened, spun for an advertisement, hurried, closed.
#include "ui/spin/UISpin.h"

#include <cmath>

#include "core/math/BigNumber.h"
#include "extras/spin/SpinConfig.h"
#include "extras/spin/SpinManager.h"
#include "goals/guide/BaseGuideManager.h"
#include "platform/random.h"
#include "ui/hud/UIMain.h"
#include "ui/spin/SpinStoreFixture.h"
#include "ui/store/UIShop.h"

namespace {

using K537_Game::PrizeType;
using K537_Game::SpinManager;

// A tutorial that stands at the free spin.
struct SpinGuide : K537_Game::BaseGuideManager {
  // The guide knows a single step, and its empty OnUpdate means that running frames never moves it
  // on from here.
  SpinGuide() : BaseGuideManager({K537_Game::GuideProgress::SpinBtn}) {}
  void OnUpdate() override {}
};

// The tests drive the form by button presses and frame counts at 60 frames a second, so 40 frames
// outlast the half-second advertisement and a further 185, about 3.1 s, outlast the turn.
class UISpinTest : public SpinStoreFixture {
 protected:
  // May return null: a fatal ASSERT cannot be used in a function that returns a value, so the
  // failure is only recorded here and callers check the pointer themselves.
  UISpin* Open() {
    Forms().ShowForm<UISpin>();
    game.Frames(20);
    UISpin* form = Forms().GetForm<UISpin>(true);
    EXPECT_NE(form, nullptr);
    return form;
  }
  static SpinManager& Spin() { return SpinManager::Instance(); }
  // The wheel's rest angle, in [0, 360).
  static float WheelAngle(UISpin* form) {
    // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 below, while 725 gives 5.
    const float z = std::fmod(form->actionTarget->localEulerAngles().z, 360.0f);
    return z < 0 ? z + 360.0f : z;
  }
  // What the segment pays in gold and diamonds.
  std::pair<double, int> PrizeOf(int rollID) {
    // A roll without a prize counts as nothing paid, and a prize of another kind than gold is read
    // as whole diamonds.
    const auto prize = Spin().PrizeOf(rollID);
    if (!prize) return {0, 0};
    return prize->kind == PrizeType::Gold ? std::pair{prize->amount, 0} : std::pair{0.0, static_cast<int>(prize->amount)};
  }
};

TEST_F(UISpinTest, AnAdSpinUsesOneCountTurnsThreeTimesAndPaysTheSegmentUnderThePointer) {
  // A fixed seed makes the three rolls the same on every run.
  engine::Random::Seed(11);
  UISpin* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Label(form->node(), "panel/lb_adCount"), "Spins left: 10/10");
  // The segments show their prizes: segment 2 is 10 diamonds, segment 1 300 s of production.
  EXPECT_EQ(Label(form->actionTarget->child(1), "label"), "10");
  // Children count from 0 and segments from 1, so child 1 is segment 2.
  EXPECT_EQ(form->actionTarget->child(1)->Find("Image")->GetComponent<engine::Image>()->sprite, "Sprites/Diamond");
  EXPECT_EQ(Label(form->actionTarget->child(0), "label"), MathSelf::BigNumber(rate * 300).ToValue(false));

  for (int spin = 1; spin <= 3; ++spin) {
    SCOPED_TRACE("spin " + std::to_string(spin));
    // Both balances are read afresh for each spin, so the differences below hold one payment and
    // not the sum of earlier ones.
    const double gold = Wallet().Gold();
    const int diamonds = Wallet().Diamond();
    Press(form->node(), "panel/btnHire");
    game.Frames(40);  // the advertisement plays half a second
    ASSERT_TRUE(form->IsTurning());
    // The count falls when the wheel starts, before anything is paid.
    EXPECT_EQ(Spin().AdPlayCountData(), 10 - spin);
    EXPECT_EQ(Label(form->node(), "panel/lb_adCount"), "Spins left: " + std::to_string(10 - spin) + "/10");
    EXPECT_FALSE(form->btnHire->interactable);
    // Were this press to count, spin 1 would leave 8 instead of 9, and the next pass, which
    // expects 8 after its own press, would find 7.
    Press(form->node(), "panel/btnHire");  // ignored while turning
    game.Frames(185);
    ASSERT_FALSE(form->IsTurning());
    EXPECT_GE(form->rollID, 1);
    EXPECT_LE(form->rollID, 5);
    // Segment centres stand 60 degrees apart from segment 1 at 0, so roll 3 rests around 120.
    const float centre = 60.0f * static_cast<float>(form->rollID - 1);
    float off = std::fabs(WheelAngle(form) - centre);
    // Takes the shorter way round: a wheel at 350 with its centre at 0 is off by 10, not 350.
    off = std::min(off, 360.0f - off);
    // Half the spacing is 30 degrees, so 25.5 also rejects a stop in the last 4.5 before a
    // neighbour's half begins.
    EXPECT_LE(off, 25.5f) << "at rest inside the drawn segment";
    const auto [paidGold, paidDiamonds] = PrizeOf(form->rollID);
    EXPECT_DOUBLE_EQ(Wallet().Gold() - gold, paidGold);
    EXPECT_EQ(Wallet().Diamond() - diamonds, paidDiamonds);
    EXPECT_EQ(Bursts(), 1u);
    EXPECT_TRUE(form->btnHire->interactable);
    // Without this wait the burst could still be flying when the next pass expects exactly one.
    game.Frames(120);  // the burst lands
  }
  EXPECT_EQ(engine::Ads::Record().lastPlacement, "TurnTable");
}

TEST_F(UISpinTest, WithoutAReadyAdvertisementNoSpinIsUsedAndThePlayerIsTold) {
  engine::Ads::SetMode(engine::AdsMode::NotReady);
  UISpin* form = Open();
  ASSERT_NE(form, nullptr);
  Press(form->node(), "panel/btnHire");
  // Longer than the 40 frames that suffice for an advertisement elsewhere, so a wheel started by
  // mistake would show.
  game.Frames(60);
  EXPECT_FALSE(form->IsTurning());
  EXPECT_EQ(Spin().AdPlayCountData(), 10);
  // Comparing the whole list also proves that no other message came.
  EXPECT_EQ(messages, std::vector<std::string>{kNoReadyText});
}

TEST_F(UISpinTest, TheLastSpinOfTheDayLeavesTheButtonDisabled) {
  // Nine counts are taken straight from the manager, without advertisements, which leaves one of
  // the ten.
  for (int i = 0; i < 9; ++i) Spin().UsePlayCount();
  UISpin* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->btnHire->interactable);
  Press(form->node(), "panel/btnHire");
  game.Frames(40 + 185);
  EXPECT_FALSE(form->IsTurning());
  EXPECT_EQ(Spin().AdPlayCountData(), 0);
  EXPECT_EQ(Label(form->node(), "panel/lb_adCount"), "Spins left: 0/10");
  // After an earlier spin the same button comes back on at rest; here the spent count keeps it
  // off.
  EXPECT_FALSE(form->btnHire->interactable);
  // Shown again the next time, it stays so.
  form->CloseForm();
  form = Open();
  EXPECT_FALSE(form->btnHire->interactable);
}

TEST_F(UISpinTest, CloseHurriesATurningWheelToItsPaymentAndOnlyThenCloses) {
  UISpin* form = Open();
  ASSERT_NE(form, nullptr);
  const int diamonds = Wallet().Diamond();
  const double gold = Wallet().Gold();
  Press(form->node(), "panel/btnHire");
  game.Frames(40);
  ASSERT_TRUE(form->IsTurning());
  Press(form->node(), "panel/btnClose");
  // Far fewer frames than a full turn needs, so only a hurried wheel can be at rest by now.
  game.Frames(6);  // 0.1 s
  EXPECT_FALSE(form->IsTurning());
  // The roll is not seeded here, so either currency may have grown.
  EXPECT_TRUE(Wallet().Gold() > gold || Wallet().Diamond() > diamonds) << "paid";
  EXPECT_TRUE(Showing<UISpin>());
  Press(form->node(), "panel/btnClose");
  game.Frames(20);
  EXPECT_FALSE(Showing<UISpin>());
}

TEST_F(UISpinTest, APanelClosedWhileTheWheelTurnsPaysAtOnce) {
  UISpin* form = Open();
  ASSERT_NE(form, nullptr);
  Press(form->node(), "panel/btnHire");
  game.Frames(40);
  ASSERT_TRUE(form->IsTurning());
  // Read while the wheel turns, with the prize still due, so any growth comes from the closing.
  const double gold = Wallet().Gold();
  const int diamonds = Wallet().Diamond();
  // Closes through the form service, not the close button, so the hurrying first press is
  // bypassed.
  Forms().CloseForm<UISpin>();
  game.Frames(12);  // the close animation
  // The form is still queried after closing, so its object must outlive the close.
  EXPECT_FALSE(form->IsTurning());
  EXPECT_TRUE(Wallet().Gold() > gold || Wallet().Diamond() > diamonds) << "paid";
}

TEST_F(UISpinTest, TheTutorialsFreeSpinAlwaysPaysTheSecondSegmentAndUsesNoCount) {
  SpinGuide guide;
  guide.SetNextGuide(K537_Game::GuideProgress::SpinBtn);
  // Set before the form opens, so that it already offers the free spin when first shown.
  Spin().GuideManager = &guide;
  UISpin* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->btnHire->node()->activeSelf());
  EXPECT_TRUE(form->btnFree->node()->activeSelf());
  EXPECT_FALSE(form->lb_adCount->node()->activeSelf());
  const int diamonds = Wallet().Diamond();
  Press(form->node(), "panel/btnFree");
  // The step is done: the ad spin is offered again at once.
  EXPECT_TRUE(form->btnHire->node()->activeSelf());
  EXPECT_FALSE(form->btnFree->node()->activeSelf());
  // No advertisement comes first, so the turn's own frames are enough.
  game.Frames(185);
  EXPECT_EQ(form->rollID, SpinManager::FREEROLLID);
  // Segment 2 pays diamonds, so the diamond balance alone shows the payment.
  EXPECT_EQ(Wallet().Diamond() - diamonds, PrizeOf(2).second);
  EXPECT_EQ(Spin().AdPlayCountData(), 10);
  // The manager is a singleton and guide is local to this test, so the pointer must not outlast
  // it.
  Spin().GuideManager = nullptr;
}

TEST_F(UISpinTest, TheMainScreensSpinAndShopButtonsOpenTheWheelAndTheShop) {
  UIMain* main = Forms().GetForm<UIMain>(true);
  ASSERT_NE(main, nullptr);
  Press(main->node(), "btnSpin");
  game.Frames(20);
  EXPECT_TRUE(Showing<UISpin>());
  Forms().CloseForm<UISpin>();
  Press(main->node(), "btnShop");
  game.Frames(20);
  EXPECT_TRUE(Showing<UIShop>());
}


// The figures read upright and apart wherever the wheel stands, at rest and while it turns.
TEST_F(UISpinTest, TheSegmentsFiguresStayUprightAndApart) {
  UISpin* form = Open();
  ASSERT_NE(form, nullptr);
  // An ASSERT in here leaves only the lambda, and the test goes on with the next sample.
  const auto check = [&] {
    std::vector<engine::Rect> rects;
    for (std::size_t i = 0; i < form->actionTarget->childCount(); ++i) {
      engine::Node* label = form->actionTarget->child(i)->Find("label");
      // Upright is judged against the wheel's parent, which does not turn with it; a dot product
      // above 0.999 allows a tilt of about 2.5 degrees.
      ASSERT_NE(label, nullptr);
      // Its own right points along the screen's right, not round the wheel.
      EXPECT_GT(glm::dot(label->right(), form->actionTarget->parent()->right()), 0.999f) << "segment " << i + 1;
      rects.push_back(engine::RectTransformUtility::ScreenRect(label->GetComponent<engine::RectTransform>()));
    }
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        // A negative width is a gap: spans 10 to 30 and 40 to 60 give -10. Boxes overlap only when
        // both measures are positive, so touching edges pass.
        const float w = std::min(rects[i].xMax(), rects[j].xMax()) - std::max(rects[i].xMin(), rects[j].xMin());
        const float h = std::min(rects[i].yMax(), rects[j].yMax()) - std::max(rects[i].yMin(), rects[j].yMin());
        EXPECT_FALSE(w > 0 && h > 0) << "segments " << i + 1 << " and " << j + 1 << " overlap";
      }
  };
  check();
  Press(form->node(), "panel/btnHire");
  // Samples fall at frames 23, 46 and so on to 184: the first while the advertisement still plays,
  // later ones at different angles of the turn.
  for (int i = 0; i < 8; ++i) {
    game.Frames(23);
    check();
  }
}

}  // namespace
