#include <gtest/gtest.h>

#include "gameplay/GameplayFixture.h"
#include "core/config/ConfigManager.h"
#include "gameplay/trashcan/TrashCanComponent2.h"
#include "gameplay/trashcan/TrashConfig.h"
#include "support/log_capture.h"

namespace {

using namespace K537_Game;

class TrashCanTest : public GameplayFixture {
 protected:
  TrashCanTest() {
    table = ConfigManager::GetConfig<TrashConfig>();
    table->InitPool();
    levelNode = scene.CreateNode("Level");
    birth = scene.CreateNode("TrashCanBirth", levelNode);
    birth->SetPosition({4, 0, -3});
  }

  // A can of the house's world and level, bound to the house, standing at the birth point.
  TrashCanComponent* PlaceCan(TrashCanHouse& house) {
    TrashCanComponent* can = table->GetNode(house.WorldID(), house.Level(), levelNode);
    if (!can) return nullptr;
    can->LoadData(&house);
    can->InitData({std::any(birth)});
    return can;
  }

  TrashConfig* table = nullptr;
  engine::Node* levelNode = nullptr;
  engine::Node* birth = nullptr;
};

TEST_F(TrashCanTest, PoolsHandOutTheCanOfEachWorldAndLevelAndTakeItBackWhereItCameFrom) {
  ASSERT_NE(table, nullptr);
  TrashCanComponent* can = table->GetNode(2, 2, levelNode);
  ASSERT_NE(can, nullptr);
  EXPECT_NE(dynamic_cast<TrashCanComponent2*>(can), nullptr);  // the level-2 can has a lid
  EXPECT_EQ(can->WorldID(), 2);
  EXPECT_EQ(can->Level(), 2);
  EXPECT_TRUE(can->node()->CompareTag("TrashCan"));
  EXPECT_EQ(can->node()->parent(), levelNode);

  table->RecycleNode(can);
  EXPECT_FALSE(can->node()->activeSelf());
  // The pool reuses its waiting can rather than making another.
  EXPECT_EQ(table->GetNode(2, 2, levelNode), can);

  LogCapture logs;
  EXPECT_EQ(table->GetNode(9, 1, levelNode), nullptr);
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "not find ID:9  Pool"));
}

TEST_F(TrashCanTest, PaysThePieceAtOnceAndShowsItsTextAndPulseOnlyAfterTheDelay) {
  struct Case {
    bool boost;
    double gold;
    const char* text;
  };
  // World 2 at trash-can level 2: 10^(2-1) x 2 gold a piece, twice that with the boost.
  for (Case c : {Case{false, 20, "+20"}, Case{true, 40, "+40"}}) {
    SCOPED_TRACE(c.boost ? "boost" : "no boost");
    TrashCanHouse& house = World(2).GetTrashCanHouse();
    if (house.Level() == 1) {
      ASSERT_TRUE(house.LevelUp(true));
    }
    if (c.boost) Buffs().AddBuffTime(Buff::BuffType::Boost, 600);
    TrashCanComponent* can = PlaceCan(house);
    ASSERT_NE(can, nullptr);
    EXPECT_EQ(can->node()->position(), birth->position());
    SetGold(0);
    effects.texts.clear();
    effects.coinsIn = 0;

    can->ConvertRubbish();
    can->ShowConvertAction(true);
    EXPECT_DOUBLE_EQ(Wallet().Gold(), c.gold);
    Frames(1);
    EXPECT_EQ(can->CostText(), c.text + 1);

    Frames(19);  // 0.333 s
    EXPECT_TRUE(effects.texts.empty());
    EXPECT_FALSE(can->isGet);
    Frames(2);  // past 0.35 s
    ASSERT_EQ(effects.texts.size(), 1u);
    EXPECT_EQ(effects.texts[0].text, c.text);
    glm::vec3 offset = effects.texts[0].to - can->node()->position();
    EXPECT_FLOAT_EQ(offset.y, 1.0f);
    EXPECT_LE(std::abs(offset.x), 0.5f + 1e-5f);
    EXPECT_LE(std::abs(offset.z), 0.5f + 1e-5f);
    EXPECT_TRUE(can->isGet);

    // The pulse swells to 1.1 and settles back at 1 within about 0.1 s.
    float largest = 1;
    for (int i = 0; i < 12; ++i) {
      Frames(1);
      largest = std::max(largest, can->node()->localScale().x);
    }
    EXPECT_FLOAT_EQ(largest, 1.1f);
    EXPECT_FLOAT_EQ(can->node()->localScale().x, 1.0f);
    EXPECT_FALSE(can->isGet);
    EXPECT_TRUE(can->isExpand);
    // The price over the can steps back while the sum rises, and comes back once it has.
    Frames(12);
    auto* price = can->cost->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(price, nullptr);
    EXPECT_LT(price->alpha(), 0.5f);
    Frames(90);
    EXPECT_FLOAT_EQ(price->alpha(), 1.0f);
    table->RecycleNode(can);
  }
}

// Paid ten pieces a second, the can's texts rise 0.3 s apart, each with what came in meanwhile:
// every coin is shown, and no two texts start on top of each other.
TEST_F(TrashCanTest, FastPaymentsRiseAsSumsAFewTenthsApart) {
  TrashCanHouse& house = World(1).GetTrashCanHouse();
  TrashCanComponent* can = PlaceCan(house);
  ASSERT_NE(can, nullptr);
  SetGold(0);
  effects.texts.clear();
  for (int piece = 0; piece < 10; ++piece) {
    can->ConvertRubbish();
    can->ShowConvertAction(false);
    Frames(6);  // 0.1 s
  }
  Frames(60);
  ASSERT_GE(effects.texts.size(), 3u);
  EXPECT_LE(effects.texts.size(), 5u) << "ten pieces, at most one text every 0.3 s";
  double shown = 0;
  for (const auto& t : effects.texts) shown += std::stod(t.text.substr(1));
  EXPECT_DOUBLE_EQ(shown, Wallet().Gold());
  table->RecycleNode(can);
}

TEST_F(TrashCanTest, ACanPooledAgainBeforeTheDelayEndsShowsNothing) {
  TrashCanHouse& house = World(1).GetTrashCanHouse();
  TrashCanComponent* can = PlaceCan(house);
  ASSERT_NE(can, nullptr);
  can->ConvertRubbish();
  can->ShowConvertAction(false);
  Frames(5);
  table->RecycleNode(can);
  EXPECT_EQ(effects.recycledAll, 1);
  Frames(30);
  EXPECT_TRUE(effects.texts.empty());
  EXPECT_DOUBLE_EQ(Wallet().Gold(), 1);  // the payment itself stands
}

TEST_F(TrashCanTest, TheLidOpensWhileTheCanPulsesAndClosesAfterwards) {
  TrashCanHouse& house = World(1).GetTrashCanHouse();
  ASSERT_TRUE(house.LevelUp(true));
  auto* can = dynamic_cast<TrashCanComponent2*>(PlaceCan(house));
  ASSERT_NE(can, nullptr);
  can->isGet = true;
  can->isExpand = true;
  Frames(1, 0.1);
  EXPECT_FLOAT_EQ(can->LidAngle(), 72.0f);
  can->isGet = true;
  can->isExpand = true;
  Frames(1, 0.1);
  EXPECT_FLOAT_EQ(can->LidAngle(), 120.0f);  // lands on the target, never past it
  can->isGet = false;
  Frames(1, 0.25);
  EXPECT_FLOAT_EQ(can->LidAngle(), 90.0f);
  Frames(10, 0.25);
  EXPECT_FLOAT_EQ(can->LidAngle(), 0.0f);
}

}  // namespace
