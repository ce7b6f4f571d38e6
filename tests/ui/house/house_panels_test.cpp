// The house panels in the booted town, driven through their buttons as the player drives them.
#include <gtest/gtest.h>

#include "core/IFormService.h"
#include "core/text/TimeSpanText.h"
#include "gameplay/worker/HireWorkComponent.h"
#include "platform/clock.h"
#include "presentation/shoot/ShootManager.h"
#include "support/log_capture.h"
#include "ui/house/HousePanelFixture.h"
#include "ui/house/IItemPreviewSource.h"
#include "ui/house/UIHireWork.h"
#include "ui/house/UIItemInfo.h"
#include "ui/house/UIRubbish.h"
#include "ui/house/UITrashInfo.h"
#include "ui/house/UIUnlockWork.h"
#include "ui/house/UIUpgrade.h"
#include "ui/house/UItool.h"

using namespace K537_Game;

namespace {

// Opens the hire list of a chosen world and reaches its rows by index. Tests fetch the panel and
// its rows again after each reopening, since the rows are bound afresh on a show.
class HireWorkTest : public HousePanelFixture {
 protected:
  // The house travels as a typed pointer in the argument list, and the type must be the one the
  // panel expects. One frame runs before the panel is returned, so tests read it as it stands in
  // play and not straight out of ShowForm.
  UIHireWork* Open(int world) {
    Forms().ShowForm<UIHireWork>(std::vector<EmployHouse*>{&World(world).GetEmployHouse()});
    game.Frame();
    return Forms().GetForm<UIHireWork>(true);
  }
  // The index is checked by at(): one past the last row is refused, and so is a negative one,
  // which turns into a huge unsigned number.
  static UIHireWork_Child* Row(UIHireWork* panel, int i) {
    return panel->layoutView->Items().at(static_cast<std::size_t>(i)).component.Get();
  }
};

TEST_F(HireWorkTest, EveryWorkerOfTheHouseHasARowAndAHireTakesTheGoldAndChangesTheRow) {
  // Enough for one hire at 100, with 50 left over, which covers neither a second hire nor the
  // first level-up at 110. The last checks of this test depend on that remainder.
  SetGold(150);
  UIHireWork* panel = Open(1);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->layoutView->Items().size(), 4u);
  const char* names[] = {"John", "Emily", "William", "Sarah"};
  for (int i = 0; i < 4; ++i) {
    UIHireWork_Child* row = Row(panel, i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Label(row, "lb_name"), names[i]);
    EXPECT_EQ(Label(row, "Unlock/btn_unlock/lb_unlockCost"), "100");
    EXPECT_EQ(Label(row, "levelBadge/lb_level"), "level:1");
    EXPECT_EQ(Label(row, "stats/lb_speed"), "+0%");
    EXPECT_TRUE(Active(row, "Unlock"));
    EXPECT_FALSE(Active(row, "Lock"));
  }
  EXPECT_TRUE(Btn(Row(panel, 0), "Unlock/btn_unlock")->interactable);

  Press(Row(panel, 0), "Unlock/btn_unlock");
  EXPECT_DOUBLE_EQ(Wallet().Gold(), 50);
  HireCharacterInfo* john = World(1).GetEmployHouse().GetHireCharacterInfoByID(0);
  EXPECT_TRUE(john->IsUnlock());
  EXPECT_TRUE(Active(Row(panel, 0), "Lock"));
  EXPECT_TRUE(Showing<UIUnlockWork>());
  // No frame has passed since the press, so the list must leave the showing forms within the click
  // itself.
  EXPECT_FALSE(Showing<UIHireWork>()) << "the list closes behind the confirmation";
  auto* hired = Forms().GetForm<UIUnlockWork>(true);
  EXPECT_EQ(Label(hired, "panel/lb_name"), "John");
  EXPECT_EQ(hired->worker->sprite, "Sprites/Worker");

  // The worker steps into the town only when the confirmation has gone.
  Settle();
  // The confirmation has been up for a full settle and still no body was asked for, so it is the
  // closing that triggers the request, not a delay.
  EXPECT_TRUE(scene.workers.empty());
  Press(hired, "panel/btn_ok");
  Settle();
  // Tool 0 and worker 0: no tool is rented, and John is the first worker of the house.
  EXPECT_EQ(scene.workers, (std::vector<std::pair<int, int>>{{0, 0}}));
  int bodies = 0;
  // Each match adds one, as true counts as 1. The recorder passes requests on to the game's own
  // scene service, so a real body can be found here.
  for (HireWorkComponent* body : game.scene().FindComponents<HireWorkComponent>(false)) bodies += body->Data() == john;
  EXPECT_EQ(bodies, 1) << "John walks the town";

  // Shown again, the rows are bound afresh: John is hired, and 50 gold buys nothing.
  panel = Open(1);
  EXPECT_TRUE(Active(Row(panel, 0), "Lock"));
  EXPECT_EQ(Label(Row(panel, 0), "Lock/btn_level/lb_levelCost"), "110");
  EXPECT_FALSE(Btn(Row(panel, 0), "Lock/btn_level")->interactable);
  EXPECT_FALSE(Btn(Row(panel, 1), "Unlock/btn_unlock")->interactable);
}

TEST_F(HireWorkTest, LevellingUpShowsTheNewLevelAndAShortWalletSaysSo) {
  HireCharacterInfo* john = World(1).GetEmployHouse().GetHireCharacterInfoByID(0);
  // Hired directly on the model, before the gold is set, so the wallet starts at exactly 200
  // whatever the hire did to it.
  john->StartUnlock();
  SetGold(200);
  UIHireWork* panel = Open(1);
  UIHireWork_Child* row = Row(panel, 0);
  Press(row, "Lock/btn_level");
  // 200 less the 110 that the first level-up costs.
  EXPECT_DOUBLE_EQ(Wallet().Gold(), 90);
  EXPECT_EQ(john->Level(), 2);
  EXPECT_EQ(Label(row, "levelBadge/lb_level"), "level:2");
  EXPECT_EQ(Label(row, "stats/lb_speed"), "+2%");
  // The texts change within the press, with no frame in between. The next price is a tenth higher,
  // 110 to 121.
  EXPECT_EQ(Label(row, "Lock/btn_level/lb_levelCost"), "121");

  // The button's state is read after a frame, unlike the texts above.
  game.Frame();
  EXPECT_FALSE(Btn(row, "Lock/btn_level")->interactable) << "90 gold does not cover 121";
  // OnClick goes past the disabled button, which Press would respect. The handler therefore needs
  // its own check of the wallet, and must leave level and gold alone when it fails.
  row->OnClick("btn_level");  // a press that gets through anyway
  EXPECT_EQ(messages, (std::vector<std::string>{"Not much cash"}));
  EXPECT_EQ(john->Level(), 2);
  EXPECT_DOUBLE_EQ(Wallet().Gold(), 90);
  EXPECT_TRUE(Showing<UIHireWork>());
}

TEST_F(HireWorkTest, RowTextsFollowTheWorldAndTheLevel) {
  struct Case {
    int world, level, tool;
    const char *unlockCost, *levelText, *speed;
  };
  // The speed is the worker's lasting bonus: its level's and the rented tool's (the broom's +20%).
  const Case cases[] = {{1, 1, 0, "100", "level:1", "+0%"},
                        {1, 6, 0, "100", "level:6", "+10%"},
                        {3, 1, 0, "400", "level:1", "+0%"},
                        {2, 6, 1, "200", "level:6", "+30%"}};
  // Each level above the first adds 2%, so level 6 gives 5 times 2, or +10%; the rented tool's 20%
  // is added to that, making +30%. The hire price depends on the world, not on the level: 100, 200
  // and 400 for worlds 1 to 3.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "world " << c.world << " level " << c.level << " tool " << c.tool);
    HireCharacterInfo* worker = World(c.world).GetEmployHouse().GetHireCharacterInfoByID(1);
    while (worker->Level() < c.level) worker->LevelUp(true);
    // Tool 0 means none is rented. The rental must precede Open, because the row's speed text is
    // read right after the show.
    if (c.tool) {
      ASSERT_TRUE(World(c.world).GetItemHouse().BuyBuff(c.tool, true));
    }
    UIHireWork* panel = Open(c.world);
    UIHireWork_Child* row = Row(panel, 1);
    EXPECT_EQ(Label(row, "Unlock/btn_unlock/lb_unlockCost"), c.unlockCost);
    EXPECT_EQ(Label(row, "levelBadge/lb_level"), c.levelText);
    EXPECT_EQ(Label(row, "stats/lb_speed"), c.speed);
    // Compared with the model instead of a fixed number, so this checks the binding and not the
    // capacity formula.
    EXPECT_EQ(Label(row, "stats/lb_Capacity"), std::to_string(worker->BagCapacity()));
    // The figure stays clear of the buttons beside it.
    auto* speed = row->node()->Find("stats/lb_speed")->GetComponent<engine::Text>();
    // The rectangle is in screen units while preferredWidth is in the label's own units, so the
    // width is scaled by the ratio of the two rectangle widths. A text 60 wide in a label 120 wide
    // that covers 90 on screen ends 45 from the left edge. This takes the text as starting at the
    // left edge.
    const engine::Rect text = engine::RectTransformUtility::ScreenRect(speed->rectTransform());
    const float textRight = text.xMin() + speed->preferredWidth() * text.width / speed->rectTransform()->width();
    // Both buttons are measured, although the row of a worker not yet hired keeps its Lock part
    // inactive.
    for (const char* button : {"Unlock/btn_unlock", "Lock/btn_level"})
      EXPECT_LT(textRight, engine::RectTransformUtility::ScreenRect(
                               row->node()->Find(button)->GetComponent<engine::RectTransform>()).xMin())
          << button;
  }
}

TEST_F(HireWorkTest, TwoHiresWhileTheConfirmationShowsBothReachTheTown) {
  // Covers both hires at 100 each, so money cannot be what stops the second.
  SetGold(1000);
  Press(Row(Open(1), 0), "Unlock/btn_unlock");
  // The first hire closed the list, so it is opened again while John's confirmation is still up.
  // This second hire reuses that confirmation, which then names William.
  Press(Row(Open(1), 2), "Unlock/btn_unlock");
  EXPECT_EQ(Label(Forms().GetForm<UIUnlockWork>(true), "panel/lb_name"), "William");
  Forms().CloseForm<UIUnlockWork>();
  Settle();
  // The confirmation shows one name, but closing it once must send out both workers, in the order
  // they were hired. Keeping only the latest worker would lose John.
  EXPECT_EQ(scene.workers, (std::vector<std::pair<int, int>>{{0, 0}, {0, 2}}));
}

// ---------------------------------------------------------------------------------------------
class TrashInfoTest : public HousePanelFixture {
 protected:
  // Hands the panel world 1's trash can house and lets one frame pass before the panel is read.
  UITrashInfo* Open() {
    Forms().ShowForm<UITrashInfo>(std::vector<TrashCanHouse*>{&House()});
    game.Frame();
    return Forms().GetForm<UITrashInfo>(true);
  }
  // Returned by reference, so levels raised through it are those the panel shows.
  TrashCanHouse& House() { return World(1).GetTrashCanHouse(); }
};

TEST_F(TrashInfoTest, ALevelUpForGoldPaysAndConfirmsWithGoldPerPieceBeforeAndAfter) {
  // The price is shown shortened as 4K, which is 4000, so 1000 remain after the purchase.
  SetGold(5000);
  UITrashInfo* panel = Open();
  EXPECT_EQ(Label(panel, "panel/values/lb_gold"), "1");
  EXPECT_EQ(Label(panel, "panel/values/lb_nextGold"), "10");
  EXPECT_EQ(Label(panel, "panel/buttons/btn_level/lb_levelCost"), "4K");
  EXPECT_TRUE(Active(panel, "panel/values/nextInfo"));
  // The gold figure has two places: one that leaves room for the next level's value beside it, and
  // another for the top level, where that part is hidden.
  EXPECT_EQ(panel->lb_gold->rectTransform()->anchoredPosition(), UITrashInfo::kGoldPosWithNext);
  EXPECT_TRUE(panel->btn_level->interactable);

  Press(panel, "panel/buttons/btn_level");
  EXPECT_EQ(House().Level(), 2);
  EXPECT_DOUBLE_EQ(Wallet().Gold(), 1000);
  EXPECT_TRUE(Showing<UIRubbish>());
  EXPECT_FALSE(Showing<UITrashInfo>());
  auto* done = Forms().GetForm<UIRubbish>(true);
  // The confirmation must carry the value from before the level-up, although the house is already
  // at level 2 when it is read.
  EXPECT_EQ(Label(done, "panel/values/lb_before"), "1");
  EXPECT_EQ(Label(done, "panel/values/lb_after"), "10");
}

TEST_F(TrashInfoTest, AtTheTopLevelThePanelSaysMaxAndNeitherButtonSpendsAnything) {
  // One level-up is enough, as level 2 is the top. It is done before the gold is set, so the
  // wallet holds exactly a million when the panel opens, and a lack of money cannot explain the
  // disabled button.
  House().LevelUp(true);
  SetGold(1e6);
  UITrashInfo* panel = Open();
  EXPECT_EQ(Label(panel, "panel/values/lb_nextGold"), "Max");
  EXPECT_FALSE(Active(panel, "panel/values/nextInfo"));
  EXPECT_EQ(panel->lb_gold->rectTransform()->anchoredPosition(), UITrashInfo::kGoldPosAtMax);
  EXPECT_FALSE(panel->btn_level->interactable);
  game.Frame();
  EXPECT_FALSE(panel->btn_add->interactable) << "the advertisement's button is dimmed too";

  // Reached anyway (a press that was on its way), neither button spends anything.
  panel->OnClick("btn_level");
  // The level has to be checked before the advertisement is asked for; a check in the reward
  // callback would come after the player had watched it.
  panel->OnClick("btn_add");
  // One message for each of the two presses.
  EXPECT_EQ(messages, (std::vector<std::string>(2, "Already at max level")));
  EXPECT_TRUE(adReasons.empty()) << "no advertisement is watched for nothing";
  EXPECT_DOUBLE_EQ(Wallet().Gold(), 1e6);
  EXPECT_TRUE(Showing<UITrashInfo>());
}

TEST_F(TrashInfoTest, AWatchedAdvertisementRaisesTheLevelForFree) {
  // With an empty wallet the level can rise only if the advertisement's path asks for no gold.
  SetGold(0);
  UITrashInfo* panel = Open();
  adsReady = false;  // none ready: the callback never runs
  Press(panel, "panel/buttons/btn_add");
  EXPECT_EQ(House().Level(), 1);
  adsReady = true;
  Press(panel, "panel/buttons/btn_add");
  // Both presses are recorded, including the one with nothing ready: the request is made each
  // time, and only the reward depends on the advertisement.
  EXPECT_EQ(adReasons, (std::vector<std::string>{"LevelUpTrash", "LevelUpTrash"}));
  EXPECT_EQ(House().Level(), 2);
  EXPECT_DOUBLE_EQ(Wallet().Gold(), 0);
  EXPECT_TRUE(Showing<UIRubbish>());
}

// ---------------------------------------------------------------------------------------------
// Preview models that only remember what came and went.
struct FakePreviews : IItemPreviewSource {
  // Not owned, and must be set before the first TakePreview, which creates its node in this scene.
  engine::Scene* scene = nullptr;
  std::vector<int> taken, returned;
  // The name carries the tool's number right after "preview", and ReturnPreview reads it back from
  // there. The collider is 2 high and the scale is 2, so the model stands 4 high, the figure the
  // camera size is checked against.
  engine::Node* TakePreview(int itemID, int workerID, engine::Node* parent) override {
    taken.push_back(itemID);
    engine::Node* n = scene->CreateNode("preview" + std::to_string(itemID) + "_" + std::to_string(workerID), parent);
    n->AddComponent<engine::BoxCollider>()->size = {1.0f, 2.0f, 1.0f};
    n->SetLocalScale(glm::vec3(2.0f));
    return n;
  }
  void ReturnPreview(engine::Node* model) override {
    // "preview" fills positions 0 to 6, so position 7 is the tool's digit: "preview3_0" gives 3.
    // This works for one-digit tool numbers only. The name has to be read before the node is
    // destroyed.
    returned.push_back(model->name()[7] - '0');
    scene->Destroy(model);
  }
};

class ItemInfoTest : public HousePanelFixture {
 protected:
  void SetUp() override {
    HousePanelFixture::SetUp();
    // Comes after the base SetUp, which starts the game whose scene is taken here.
    previews.scene = &game.scene();
  }
  // The registered source points at a member of this fixture, so it is withdrawn before the
  // fixture goes away. The clock is global too, and a time fixed here would carry over into later
  // tests.
  void TearDown() override {
    IItemPreviewSource::Register(nullptr);
    engine::Clock::ResetForTests();
    HousePanelFixture::TearDown();
  }
  // Passes the item house as a typed pointer. Also used to reopen the shop, which binds the house
  // again.
  UIItemInfo* Open() {
    Forms().ShowForm<UIItemInfo>(std::vector<ItemHouse*>{&House()});
    game.Frame();
    return Forms().GetForm<UIItemInfo>(true);
  }
  ItemHouse& House() { return World(1).GetItemHouse(); }
  FakePreviews previews;
};

TEST_F(ItemInfoTest, RentingTheSelectedToolPaysItsPriceAndConfirmsThatTool) {
  // The clock stands still, so the countdown texts and remaining times can be compared exactly
  // however many frames run.
  engine::Clock::SetFixedTicks(engine::Clock::FromLocalDateTime({2026, 12, 1, 12, 0, 0}));
  SetGold(1000);
  UIItemInfo* shop = Open();
  ASSERT_EQ(shop->ChildList().size(), 3u);
  EXPECT_EQ(shop->CurrentItem()->itemID, 1) << "the first tool is selected to begin with";
  Press(shop, "panel/tools/btn_xichenqi");
  EXPECT_EQ(shop->CurrentItem()->itemID, 2);
  // Looks at all the cards, so a highlight left behind on the first tool would be caught as well
  // as one missing on the second.
  for (UIItemInfo_Child* child : shop->ChildList())
    EXPECT_EQ(child->outline->effectColor, child->itemID == 2 ? UIItemInfo::kSelectedColor : UIItemInfo::kOtherColor);
  EXPECT_EQ(Label(shop, "panel/Buy/buttons/btn_get/lb_cost"), "800");
  EXPECT_EQ(Label(shop, "panel/Buy/buttons/btn_get/lb_getTime"), "00:10:00");
  EXPECT_EQ(Label(shop, "panel/Buy/buttons/btn_add/lb_adTime"), "00:05:00");
  EXPECT_EQ(shop->nd_prize->sprite, "Sprites/Gold");
  EXPECT_EQ(Label(shop->ChildList()[1], "speed"), "+40%");
  EXPECT_EQ(Label(shop->ChildList()[1], "capacity"), "+7");

  Press(shop, "panel/Buy/buttons/btn_get");
  // 1000 less the price of 800 shown on the button.
  EXPECT_DOUBLE_EQ(Wallet().Gold(), 200);
  EXPECT_TRUE(House().IsActive(2));
  EXPECT_TRUE(Showing<UItool>());
  EXPECT_FALSE(Showing<UIItemInfo>());
  auto* confirm = Forms().GetForm<UItool>(true);
  // The confirmation holds one picture for each tool, and only the rented one may be active.
  EXPECT_FALSE(Active(confirm, "panel/tool1"));
  EXPECT_TRUE(Active(confirm, "panel/tool2"));
  EXPECT_FALSE(Active(confirm, "panel/tool3"));

  // Back in the shop: the running tool offers no purchase and counts down on its card.
  Settle();
  shop = Open();
  Press(shop, "panel/tools/btn_xichenqi");
  EXPECT_FALSE(Active(shop, "panel/Buy"));
  // Still the full ten minutes after settling and reopening, because the fixed clock did not move
  // with the frames.
  EXPECT_EQ(Label(shop->ChildList()[1], "timer/lb_leftTime"), "00:10:00");
  // The rental lasts 600 seconds, so 601 is the first whole second past its end.
  engine::Clock::SetOffsetSeconds(601);
  game.Frame();
  EXPECT_EQ(Label(shop->ChildList()[1], "timer/lb_leftTime"), "") << "run out";
  // The timer empties itself on a frame, but the purchase part comes back only when a tool is
  // selected. Going to another tool and back brings that about.
  Press(shop, "panel/tools/btn_saoba");
  Press(shop, "panel/tools/btn_xichenqi");
  EXPECT_TRUE(Active(shop, "panel/Buy")) << "offered again at the next refresh";
}

TEST_F(ItemInfoTest, AnAdvertisementGivesTheToolForItsAdTimeAndAShortWalletChangesNothing) {
  engine::Clock::SetFixedTicks(engine::Clock::FromLocalDateTime({2026, 12, 1, 12, 0, 0}));
  // Too little for the third tool, so the press on the gold button ends in the message with
  // nothing rented.
  SetGold(100);
  UIItemInfo* shop = Open();
  Press(shop, "panel/tools/btn_qingjieche");
  Press(shop, "panel/Buy/buttons/btn_get");
  EXPECT_EQ(messages, (std::vector<std::string>{"Not much cash"}));
  EXPECT_FALSE(House().IsActive(3));
  EXPECT_TRUE(Showing<UIItemInfo>());

  Press(shop, "panel/Buy/buttons/btn_add");
  EXPECT_EQ(adReasons, (std::vector<std::string>{"ItemBuff"}));
  // The time left is in ticks: 300 seconds are the five minutes an advertisement gives. The match
  // is exact because the clock is fixed.
  EXPECT_EQ(House().GetBuffLeftTime(3), 300 * TimeSpanText::kTicksPerSecond);
  EXPECT_DOUBLE_EQ(Wallet().Gold(), 100);
  EXPECT_TRUE(Active(Forms().GetForm<UItool>(true), "panel/tool3"));
}

TEST_F(ItemInfoTest, ThePreviewKeepsItsModelForTheSameToolAndGivesEverythingBackOnClose) {
  // The first half runs without a source of models, in which case the panel must open and close
  // normally with no model to show.
  IItemPreviewSource::Register(nullptr);
  UIItemInfo* shop = Open();
  EXPECT_NE(shop->Cell(), nullptr) << "without worker models the preview still has its camera";
  EXPECT_EQ(shop->PreviewModel(), nullptr);
  Forms().CloseForm<UIItemInfo>();
  Settle();

  IItemPreviewSource::Register(&previews);
  shop = Open();
  engine::Node* first = shop->PreviewModel();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->parent(), shop->Cell()->node()) << "the model stands before the preview camera";
  // Half of the model's height of 4 plus a margin of 0.3 gives 2.3, so the camera size follows the
  // scaled collider and not its bare height of 2.
  EXPECT_FLOAT_EQ(shop->Cell()->Camera()->orthographicSize, 0.5f * 4.0f + 0.3f);
  EXPECT_EQ(shop->Item->renderTexture, shop->Cell()->RenderTexture());
  Press(shop, "panel/tools/btn_saoba");
  EXPECT_EQ(shop->PreviewModel(), first) << "the tool already shown keeps its model";
  // Changing tools takes the new model and hands back the old one, so no more than one stays out
  // at a time.
  Press(shop, "panel/tools/btn_qingjieche");
  EXPECT_EQ(previews.taken, (std::vector<int>{1, 3}));
  EXPECT_EQ(previews.returned, (std::vector<int>{1}));

  Forms().CloseForm<UIItemInfo>();
  Settle();
  // The model of the last tool goes back on close, which leaves as many returned as taken.
  EXPECT_EQ(previews.returned, (std::vector<int>{1, 3}));
  // The panel object outlives its close and can still be asked, but it must have let go of its
  // camera cell.
  EXPECT_EQ(shop->Cell(), nullptr);
  EXPECT_EQ(ShootManager::Instance()->createdCount(), 1) << "opened twice, one camera made";
  // The camera given back on close waits to be used again, which is how the second opening managed
  // without a new one.
  EXPECT_EQ(ShootManager::Instance()->waitingCount(), 1u);
}

// ---------------------------------------------------------------------------------------------
using OpenByNameTest = HousePanelFixture;

// The hero opens a house's panel by the form's name with the house as its one argument; a panel
// given anything else logs it and shows nothing of a house.
TEST_F(OpenByNameTest, TheHeroesWayOfOpeningAPanelReachesTheRightHouse) {
  IFormService* forms = IFormService::Current();
  ASSERT_NE(forms, nullptr);
  // World 2 is chosen because the other tests here mostly use world 1: a panel that ignored its
  // argument and fell back on the first house would fail the checks below.
  forms->ShowForm("UIHireWork", {std::any(&World(2).GetEmployHouse())});
  forms->ShowForm("UIItemInfo", {std::any(&World(2).GetItemHouse())});
  forms->ShowForm("UITrashInfo", {std::any(&World(2).GetTrashCanHouse())});
  game.Frame();
  EXPECT_EQ(Forms().GetForm<UIHireWork>(true)->House(), &World(2).GetEmployHouse());
  EXPECT_EQ(Forms().GetForm<UIItemInfo>(true)->ItemHouse(), &World(2).GetItemHouse());
  EXPECT_EQ(Forms().GetForm<UITrashInfo>(true)->TrashCanHouse(), &World(2).GetTrashCanHouse());
  // World 1 shows "1" at the same level, so this text too must come from the house that was
  // passed.
  EXPECT_EQ(Label(Forms().GetForm<UITrashInfo>(true), "panel/values/lb_gold"), "2");

  LogCapture logs;
  // The call compiles with anything inside std::any, so a wrong type comes to light only when the
  // panel unpacks it.
  forms->ShowForm("UIHireWork", {std::any(42)});
  forms->ShowForm("UIItemInfo", {std::any(std::string("house"))});
  game.Frame();
  EXPECT_TRUE(logs.Contains(engine::log::Level::Warning, "shown without an EmployHouse"));
  EXPECT_TRUE(logs.Contains(engine::log::Level::Warning, "shown without an ItemHouse"));
  // The panel held world 2's rows a moment ago. A show without a house must clear them and not
  // leave the old house on view.
  EXPECT_TRUE(Forms().GetForm<UIHireWork>(true)->layoutView->Items().empty());
  Press(Forms().GetForm<UIItemInfo>(true), "panel/Buy/buttons/btn_get");  // no house: nothing to rent
  EXPECT_FALSE(Showing<UItool>());
}

// ---------------------------------------------------------------------------------------------
using UpgradeTest = HousePanelFixture;

TEST_F(UpgradeTest, TheHeroLevelPanelShowsTheBagGrowthAndFromLevelThreeAnInterstitialFollows) {
  // Levels are raised on the hero and the panel is never shown by the test itself, so the link
  // between the two is covered as well.
  HeroInfo* hero = WorldManager::Instance().ClientCharacter();
  hero->LevelUp();  // level 2: the hero's own level-up opens the panel
  game.Frame();
  ASSERT_TRUE(Showing<UIUpgrade>());
  auto* panel = Forms().GetForm<UIUpgrade>(true);
  EXPECT_EQ(Label(panel, "panel/header/title"), "Level 2");
  EXPECT_EQ(Label(panel, "panel/values/lb_before"), "30");
  EXPECT_EQ(Label(panel, "panel/values/lb_after"), "33");
  Press(panel, "panel/btn_ok");
  Settle();
  // Level 2 closes without an advertisement, even after the closing animation has had time to end.
  EXPECT_EQ(interstitials, 0);

  hero->LevelUp();
  game.Frame();
  // The panel fetched for level 2 is still valid: the same object is shown again with new texts.
  EXPECT_EQ(Label(panel, "panel/header/title"), "Level 3");
  // Closed through the manager this time, not with its button, so the interstitial has to follow
  // from the close and not from the click.
  Forms().CloseForm<UIUpgrade>();
  Settle();
  EXPECT_EQ(interstitials, 1);
}

}  // namespace
