/*
 * Drives an unlock pad against a minimal price and checks how the shown cost follows payments. The
 * payment tests build a pad, bind it to a Price with Init, then call CostGold on the price alone;
 * the pad picks the change up over the following frames through the bound pointer. Label, fill and
 * flying coins are checked against the paid amount, and the coins must stop once the display has
 * caught up.
 */
#include <gtest/gtest.h>

#include "gameplay/GameplayFixture.h"
#include "gameplay/unlock/UnlockComponent.h"
#include "platform/resources.h"
#include "platform/ui.h"

namespace {

using namespace K537_Game;

// A price and what was paid of it, nothing else.
class Price : public IUnlockInter {
 public:
  explicit Price(double cost) : cost(cost) {}
  bool IsUnlock() const override { return paid >= cost; }
  void StartUnlock() override { paid = cost; }
  double GetUnlockCost() const override { return cost; }
  double ReadyCostGold() const override { return paid; }
  void CostGold(double gold) override { paid += gold; }
  double cost;
  double paid = 0;
};

class UnlockComponentTest : public GameplayFixture {
 protected:
  // The child nodes exist before the component is added, and no test sets progress or cost by
  // hand: the component has to find both itself.
  UnlockComponent* MakePad() {
    engine::Node* pad = scene.CreateNode("Pad");
    engine::Node* bg = scene.CreateNode("lock_bg", pad);
    scene.CreateNode("progress", bg);
    scene.CreateNode("cost", bg);
    return pad->AddComponent<UnlockComponent>();
  }
};

TEST_F(UnlockComponentTest, TheShownCostRunsDownAtOneFullPricePerSecondWithACoinEveryTenthOfASecond) {
  Price price(325);
  UnlockComponent* pad = MakePad();
  ASSERT_NE(pad->progress, nullptr);
  ASSERT_NE(pad->cost, nullptr);
  pad->Init(&price);
  EXPECT_EQ(pad->CostText(), "325");
  EXPECT_FLOAT_EQ(pad->ProgressFill(), 0);
  EXPECT_EQ(pad->speed, 325);

  Frames(6);  // at rest nothing moves and no coin flies
  EXPECT_EQ(effects.coinsOut, 0);

  price.CostGold(100);
  int frames = 0;
  // The cap of 120 frames, two seconds, ends the loop if the amount never lands exactly on 225;
  // the frame count below then fails instead of the test hanging.
  while (pad->currentShowGold != 225 && frames < 120) {
    Frames(1);
    ++frames;
  }
  // 100 gold at 325 per second: 0.31 s, nineteen frames of a sixtieth.
  EXPECT_EQ(frames, 19);
  EXPECT_EQ(pad->CostText(), "225");
  EXPECT_FLOAT_EQ(pad->ProgressFill(), 100.0f / 325.0f);
  EXPECT_GE(effects.coinsOut, 3);
  EXPECT_LE(effects.coinsOut, 4);
  int coins = effects.coinsOut;
  // Half a second more at rest: another coin here would mean the pad still takes itself to be
  // running.
  Frames(30);
  EXPECT_EQ(effects.coinsOut, coins);
}

// The shipped pad: its label is what the player reads, so it must follow the running amount.
TEST_F(UnlockComponentTest, TheShippedPadsLabelShowsTheRemainingCost) {
  const engine::Node* prefab = engine::Resources::LoadTemplate("Prefabs/Houses/Pad");
  ASSERT_NE(prefab, nullptr);
  auto* pad = scene.Instantiate(*prefab)->GetComponent<UnlockComponent>();
  ASSERT_NE(pad, nullptr);
  ASSERT_NE(pad->cost, nullptr);
  auto* label = pad->cost->GetComponent<engine::Text>();
  ASSERT_NE(label, nullptr) << "the pad's cost node carries no Text";
  Price price(325);
  pad->Init(&price);
  EXPECT_EQ(label->text(), "325");
  price.CostGold(100);
  Frames(30);
  EXPECT_EQ(label->text(), "225");
  EXPECT_EQ(label->text(), pad->CostText());
}

TEST_F(UnlockComponentTest, AnAmountNoFloatHoldsStillComesToRest) {
  Price price(100000001);  // above 2^24: the single-precision step lands beside it
  UnlockComponent* pad = MakePad();
  pad->Init(&price);
  price.CostGold(3);
  Frames(10);
  // One frame's step is about 1.67 million gold against 3 owed, so the amount has to stop on the
  // exact target instead of overshooting.
  EXPECT_EQ(pad->currentShowGold, 99999998);
  int coins = effects.coinsOut;
  Frames(30);
  EXPECT_EQ(effects.coinsOut, coins);
}

TEST_F(UnlockComponentTest, APriceBeyondTheIntRangeRunsAtTheLargestRate) {
  Price price(1e12);
  UnlockComponent* pad = MakePad();
  pad->Init(&price);
  EXPECT_EQ(pad->speed, std::numeric_limits<int>::max());
}

}  // namespace
