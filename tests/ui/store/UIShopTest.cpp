// The shop and the store's plain layout as the player meets them: the offers in their groups, the
// purchases, the diamond advertisements.
#include "ui/store/UIShop.h"

#include "core/math/BigNumber.h"
#include "extras/store/StoreManager.h"
#include "model/buff/BuffManager.h"
#include "ui/spin/SpinStoreFixture.h"
#include "ui/store/UIShop_Child.h"
#include "ui/store/UIStore.h"

namespace {

using Store::StoreManager;
using Store::StoreType;

class UIShopTest : public SpinStoreFixture {
 protected:
  UIShop* Open() {
    Forms().ShowForm<UIShop>();
    game.Frames(20);
    UIShop* form = Forms().GetForm<UIShop>(true);
    EXPECT_NE(form, nullptr);
    return form;
  }
  // Group and child both count from 1. A folded group has no rows and gives null, so fetch a row
  // again after folding.
  static engine::Node* Row(UIShop* form, int group, int child) { return form->expandScroll->ChildCell(group, child); }
  // Looks at the whole chain of parents, so a button under a hidden card is not visible either; a
  // missing row or path counts as not visible.
  static bool Visible(engine::Node* row, const char* path) {
    engine::Node* n = row ? row->Find(path) : nullptr;
    return n && n->activeInHierarchy();
  }
  // Formats the expected gold the way the labels do, so the texts can be compared whole:
  // Money(3600) is one hour at the sampled rate.
  std::string Money(double seconds) { return MathSelf::BigNumber(rate * seconds).ToValue(false); }
};

TEST_F(UIShopTest, TheOffersStandInTheirGroupsWithWhatTheyGive) {
  UIShop* form = Open();
  ASSERT_NE(form, nullptr);
  ExpandScroll& list = *form->expandScroll;
  EXPECT_EQ(form->numStr, "3|3");
  ASSERT_EQ(list.GroupCount(), 2);
  EXPECT_EQ(Label(list.Cell(1), "title"), "PROFIT BOOST");
  EXPECT_EQ(Label(list.Cell(2), "title"), "TIME WARP");
  EXPECT_TRUE(list.IsExpanded(1) && list.IsExpanded(2));

  struct Case {
    int group, child;
    bool ad;
    std::string num, time;
  };
  // The two labels change meaning with the kind of offer: the advertisement shows its diamond
  // range and the views left, gold shows a tagged amount and no time, and a boost shows its
  // duration first and its multiplier second.
  const Case cases[] = {
      {1, 1, true, "5~10", "3/3"},
      {1, 2, false, std::string(UIShop_Child::kGoldTag) + Money(3600), ""},
      {1, 3, false, std::string(UIShop_Child::kGoldTag) + Money(14400), ""},
      {2, 1, false, "30m", "x2"},
      {2, 2, false, "2h", "x2"},
      {2, 3, false, "1d", "x2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.group) + "." + std::to_string(c.child));
    engine::Node* row = Row(form, c.group, c.child);
    ASSERT_NE(row, nullptr);
    // Each card carries both buttons' paths, and exactly one of them may show: the advertisement
    // or the purchase.
    EXPECT_EQ(Visible(row, "card/btnAD"), c.ad);
    EXPECT_EQ(Visible(row, "card/btnBuy"), !c.ad);
    EXPECT_EQ(Label(row, "card/lb_num"), c.num);
    EXPECT_EQ(Label(row, "card/lb_time"), c.time);
  }
  // Rows stand below one another, the second group below the first.
  const float y1 = Row(form, 1, 3)->position().y, y2 = Row(form, 2, 1)->position().y;
  // Screen y grows upwards, so the first row of group 2 must have a smaller y than the last row of
  // group 1.
  EXPECT_LT(y2, y1);

  // A header folds its group and opens it again.
  Press(list.Cell(1), "");
  EXPECT_FALSE(list.IsExpanded(1));
  // Folding takes the rows out of the list's reach, not just out of sight.
  EXPECT_EQ(Row(form, 1, 1), nullptr);
  Press(list.Cell(1), "");
  EXPECT_TRUE(list.IsExpanded(1));
}

TEST_F(UIShopTest, BuyingIsRefusedWhenDiamondsAreShortAndPaysWhenTheyCoverIt) {
  UIShop* form = Open();
  ASSERT_NE(form, nullptr);
  // An hour of gold for 20 diamonds.
  SetDiamonds(19);
  // Serves both attempts below: the refused one must leave it as it is, so the later purchase can
  // still be measured from it.
  const double gold = Wallet().Gold();
  Press(Row(form, 1, 2), "card/btnBuy");
  // One diamond short is the nearest case to the price, and it must cost nothing, pay nothing and
  // start no burst.
  EXPECT_EQ(messages, std::vector<std::string>{"Not much diamonds"});
  EXPECT_EQ(Wallet().Diamond(), 19);
  EXPECT_DOUBLE_EQ(Wallet().Gold(), gold);
  EXPECT_EQ(Bursts(), 0u);

  // Now the price is covered with some to spare: 25 less 20 leaves 5, which shows that only the
  // price is taken.
  SetDiamonds(25);
  Press(Row(form, 1, 2), "card/btnBuy");
  EXPECT_EQ(Wallet().Diamond(), 5);
  EXPECT_DOUBLE_EQ(Wallet().Gold(), gold + rate * 3600);
  EXPECT_EQ(Bursts(), 1u);

  // Two hours of boost for 30 diamonds.
  messages.clear();
  // Exactly the price, so the check must let an equal balance through and leave 0. The list was
  // cleared because it still held the refusal from above.
  SetDiamonds(30);
  Press(Row(form, 2, 2), "card/btnBuy");
  EXPECT_EQ(Wallet().Diamond(), 0);
  EXPECT_TRUE(Buff::BuffManager::Instance().CheckBuffIsActive(Buff::BuffType::Boost));
  EXPECT_EQ(messages, std::vector<std::string>{"purchase succeeds"});
}

TEST_F(UIShopTest, ThreeAdvertisementsADayGiveDiamondsThenTheButtonRests) {
  UIShop* form = Open();
  ASSERT_NE(form, nullptr);
  // Fetched once and kept for all the views: the row's label and button are updated in place.
  engine::Node* row = Row(form, 1, 1);
  SetDiamonds(0);
  // Runs to the manager's own limit while the labels below expect 3, so changing MaxCount means
  // changing them too.
  for (int i = 1; i <= StoreManager::MaxCount; ++i) {
    SCOPED_TRACE("advertisement " + std::to_string(i));
    // Read in each pass, since the diamonds from earlier views stay in the wallet.
    const int before = Wallet().Diamond();
    Press(row, "card/btnAD");
    game.Frames(40);
    EXPECT_GE(Wallet().Diamond() - before, 5);
    // The range is half-open: a view pays 5 to 9, and the 10 on the card is its excluded end.
    EXPECT_LE(Wallet().Diamond() - before, 9);
    // The count falls with each paid view: after the first the card reads 2/3, after the third
    // 0/3.
    EXPECT_EQ(Label(row, "card/lb_time"), std::to_string(3 - i) + "/3");
    EXPECT_EQ(Bursts(), 1u);
    // Lets this burst land before the next view, which again expects exactly one.
    game.Frames(120);
  }
  EXPECT_FALSE(Btn(row, "card/btnAD")->interactable);
  EXPECT_EQ(engine::Ads::Record().lastPlacement, "AddBattery");
}

TEST_F(UIShopTest, WithoutAReadyAdvertisementNoCountIsUsed) {
  engine::Ads::SetMode(engine::AdsMode::NotReady);
  UIShop* form = Open();
  ASSERT_NE(form, nullptr);
  Press(Row(form, 1, 1), "card/btnAD");
  game.Frames(40);
  // All three views are still left, so a failed attempt can be repeated later in the day.
  EXPECT_EQ(StoreManager::Instance().LeftCount(), 3);
  EXPECT_EQ(messages, std::vector<std::string>{kNoReadyText});
}

TEST_F(UIShopTest, ThePlainStoreListsGoldAndBoostOffersAndSellsThem) {
  Forms().ShowForm<UIStore>();
  game.Frames(20);
  UIStore* store = Forms().GetForm<UIStore>(true);
  ASSERT_NE(store, nullptr);
  const auto& money = store->layout_money->Items();
  const auto& time = store->layout_time->Items();
  // This layout has no advertisement row, so gold has two offers here against three rows in the
  // shop's first group.
  ASSERT_EQ(money.size(), 2u);
  ASSERT_EQ(time.size(), 3u);
  // Items count from 0, unlike the shop's rows: money[0] is the hour of gold and time[2] the day
  // of boost.
  UIStore_Child* hour = money[0].component.Get();
  ASSERT_NE(hour, nullptr);
  EXPECT_EQ(hour->lb_value->text(), Money(3600));
  EXPECT_EQ(hour->lb_time->text(), "1h");
  EXPECT_EQ(hour->lb_prize->text(), "20");
  EXPECT_EQ(time[2].component.Get()->lb_value->text(), "x2");
  EXPECT_EQ(time[2].component.Get()->lb_time->text(), "1d");

  // Just the price shown on the card, so the purchase must empty the wallet to 0.
  SetDiamonds(20);
  const double gold = Wallet().Gold();
  Press(hour->node(), "btnBuy");
  EXPECT_DOUBLE_EQ(Wallet().Gold(), gold + rate * 3600);
  EXPECT_EQ(Wallet().Diamond(), 0);
}

}  // namespace

namespace {

// A group's arrow points down while its offers show and right once its header folds them away.
TEST_F(UIShopTest, AGroupsArrowFollowsItsFolding) {
  UIShop* form = Open();
  ExpandScroll& list = *form->expandScroll;
  // Reads the label anew on each call, so the same lambda serves before and after a press.
  auto arrow = [&](int group) { return Label(list.Cell(group), "arrow"); };
  EXPECT_EQ(arrow(1), "\u25BC");
  list.Cell(1)->GetComponent<engine::Button>()->Press();
  EXPECT_FALSE(list.IsExpanded(1));
  EXPECT_EQ(arrow(1), "\u25B6");
  // Folding one group must not turn the arrow of the other.
  EXPECT_EQ(arrow(2), "\u25BC");
  list.Cell(1)->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(arrow(1), "\u25BC");
}

}  // namespace
