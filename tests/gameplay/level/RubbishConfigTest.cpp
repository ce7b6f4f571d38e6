// Rubbish kinds and their pools.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "gameplay/GameplayFixture.h"
#include "gameplay/rubbish/RubbishComponent.h"
#include "gameplay/rubbish/RubbishConfig.h"
#include "gameplay/rubbish/RubbishFsmSystem.h"
#include "platform/random.h"
#include "support/log_capture.h"

using namespace K537_Game;

namespace {

// Checks how RubbishConfig turns rows into one pool per ID and moves pieces out of those pools and
// back. Each test fills a local table through Row, calls InitPool once the rows are in place, then
// takes pieces with GetNode or GetRandomNode. Two tests also hand pieces back, to see that clones
// are reused rather than made anew.
class RubbishConfigTest : public GameplayFixture {
 protected:
  // Sets just the ID and template path; the row's other fields keep their defaults.
  static RubbishConfigInfo Row(int id, const char* templ) {
    RubbishConfigInfo row;
    row.ID = id;
    row.Template.path = templ;
    return row;
  }
};

TEST_F(RubbishConfigTest, ALaterRowOfTheSameIdReplacesThePoolAndIsDrawnAsOneKey) {
  RubbishConfig table;
  table.tableList = {Row(1, "Prefabs/Rubbish/Bottle"), Row(2, "Prefabs/Rubbish/Can"), Row(1, "Prefabs/Rubbish/Box")};
  table.InitPool();
  EXPECT_EQ(table.PoolKeys(), (std::vector<int>{1, 2}));
  engine::Node* ground = scene.CreateNode("Ground");
  int ones = 0;
  for (int i = 0; i < 60; ++i) {
    RubbishComponent* piece = table.GetRandomNode(ground);
    ASSERT_NE(piece, nullptr);
    if (piece->RubbishID() == 1) {
      ++ones;
      // rfind from position 0 is a prefix test, so a clone's name may carry a suffix.
      EXPECT_EQ(piece->node()->name().rfind("Box", 0), 0u) << piece->node()->name();
    } else {
      EXPECT_EQ(piece->node()->name().rfind("Can", 0), 0u) << piece->node()->name();
    }
  }
  // An even split of 60 draws gives 30; 16 to 44 pass.
  EXPECT_GT(ones, 15);  // two keys drawn evenly, not three rows
  EXPECT_LT(ones, 45);
}

TEST_F(RubbishConfigTest, AnUnknownKindIsReportedAndRecyclingGoesBackToTheKindsPool) {
  RubbishConfig table;
  table.tableList = {Row(3, "Prefabs/Rubbish/PaperBall"), Row(4, "Prefabs/Missing")};
  // Must exist before InitPool, which logs the missing template.
  LogCapture logs;
  table.InitPool();
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "Prefabs/Missing"));
  EXPECT_EQ(table.GetNode(9, nullptr), nullptr);
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "[K537_Game.RubbishConfig]:not find ID:9  Pool"));

  RubbishComponent* piece = table.GetNode(3, scene.CreateNode("Ground"));
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->RubbishID(), 3);
  table.RecycleNode(piece);
  EXPECT_FALSE(piece->node()->activeSelf());
  EXPECT_EQ(piece->Fsm()->Id(), RubbishState::None);
  EXPECT_EQ(table.GetNode(3, nullptr), piece);                // the same clone, handed out again
  table.RecycleAllNode();
  EXPECT_FALSE(piece->node()->activeSelf());
}

// Each kind's count in play wanders; its pool must not grow with every new high it reaches.
TEST_F(RubbishConfigTest, PlayAtASteadyCountOfPiecesMakesNoNewClones) {
  RubbishConfig table;
  table.tableList = {Row(1, "Prefabs/Rubbish/Bottle"), Row(2, "Prefabs/Rubbish/Can"), Row(3, "Prefabs/Rubbish/PaperBall")};
  table.InitPool();
  engine::Node* ground = scene.CreateNode("Ground");
  std::vector<RubbishComponent*> inPlay;
  for (int i = 0; i < 120; ++i) inPlay.push_back(table.GetRandomNode(ground));
  const auto clones = [&] {
    std::size_t n = 0;
    for (int id : table.PoolKeys())
      if (const BasePoolComponent* pool = table.poolDict[id].Get()) n += pool->PoolCount() + pool->GetCount();
    return n;
  };
  engine::Random::Seed(11);
  const auto play = [&](int pieces) {
    for (int i = 0; i < pieces; ++i) {  // one piece collected, another spawned
      // Range must leave out its upper bound: with 120 pieces, k = 120 would read past the end.
      const auto k = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(inPlay.size())));
      // Recycling first keeps the total at 120 after each swap, but a draw of another kind still
      // shifts the counts, say from 40 and 40 to 39 and 41.
      table.RecycleNode(inPlay[k]);
      inPlay[k] = table.GetRandomNode(ground);
      // A failure here leaves only the lambda, not the whole test.
      ASSERT_NE(inPlay[k], nullptr);
    }
  };
  play(100);  // the pools finish growing ahead
  // Baseline after 100 swaps; the next 5000 must add no clone.
  const std::size_t made = clones();
  play(5000);
  EXPECT_EQ(clones(), made);
}

}  // namespace
