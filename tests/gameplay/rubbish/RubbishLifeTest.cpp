// One piece's road: from the ground onto a carrier's back, and from there into a trash can.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/GameplayFixture.h"
#include "gameplay/TestCarrier.h"
#include "gameplay/rubbish/RubbishComponent.h"
#include "gameplay/rubbish/RubbishConfig.h"
#include "gameplay/rubbish/RubbishFsmSystem.h"
#include "gameplay/rubbish/RubbishInBagState.h"
#include "gameplay/trashcan/TrashCanComponent.h"
#include "model/player/PlayerManager.h"
#include "platform/resources.h"

using namespace K537_Game;

namespace {

constexpr double kDt = 1.0 / 60.0;

class RubbishLifeTest : public GameplayFixture {
 protected:
  RubbishLifeTest() {
    table = ConfigManager::GetConfig<RubbishConfig>();
    table->InitPool();
    ground = scene.CreateNode("Ground");
    carrier = TestCarrier::Make(scene, {0, 0, -3}, WorldManager::Instance().ClientCharacter());
    can = scene.Instantiate(*engine::Resources::LoadTemplate("Prefabs/TrashCan"))->GetComponent<TrashCanComponent>();
    can->node()->SetPosition({4, 0, 0});
    can->LoadData(&WorldManager::Instance().GetWorldInfoByID(1)->GetTrashCanHouse());
  }
  RubbishComponent* Spawn(int id = 1) {
    RubbishComponent* piece = table->GetNode(id, ground);
    Frames(1);  // lying on the ground, as a level leaves it
    return piece;
  }
  // Frames until the piece's machine leaves `state`; -1 if it does not within `limit`.
  int FramesWhile(RubbishComponent* piece, RubbishState state, int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (piece->Fsm()->Id() != state) return i;
    }
    return -1;
  }
  static int FramesFor(float distance, float speed) { return static_cast<int>(std::ceil(distance / (speed * kDt) - 1e-4)); }
  double Gold() const { return PlayerInfo::PlayerManager::Instance().Gold(); }

  RubbishConfig* table = nullptr;
  engine::Node* ground = nullptr;
  TestCarrier* carrier = nullptr;
  TrashCanComponent* can = nullptr;
};

TEST_F(RubbishLifeTest, FromTheGroundIntoASlotOnTheBackAndThenIntoTheCan) {
  RubbishComponent* piece = Spawn();
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->RubbishState(), RubbishState::BeCollect);
  EXPECT_TRUE(piece->Collider()->enabled());
  EXPECT_TRUE(piece->Collider()->isTrigger);
  EXPECT_EQ(piece->node()->tag(), "Rubbish");

  carrier->GetRubbish(piece);
  EXPECT_EQ(piece->RubbishState(), RubbishState::BeCollect);  // until the piece's own update
  EXPECT_EQ(piece->Fsm()->Id(), RubbishState::MoveCollectTop);
  EXPECT_FALSE(piece->Collider()->enabled());
  EXPECT_EQ(piece->node()->parent(), carrier->BagNode());
  EXPECT_EQ(piece->Model()->localPosition(), glm::vec3(0.0f));
  EXPECT_EQ(carrier->CapacityText(), "1/30");

  // Up to 0.3 above the top node at twice the carrier's speed, shrinking to the bag scale in 0.5 s.
  const glm::vec3 above = carrier->TopNode()->position() + glm::vec3(0, 0.3f, 0);
  const int flight = FramesFor(glm::distance(piece->node()->position(), above), carrier->BagMoveSpeed());
  ASSERT_GT(flight, 30);
  Frames(30);
  EXPECT_EQ(piece->RubbishState(), RubbishState::MoveCollectTop);
  EXPECT_NEAR(piece->node()->localScale().x, piece->bagScale, 1e-4f);
  EXPECT_EQ(FramesWhile(piece, RubbishState::MoveCollectTop), flight - 30);
  EXPECT_EQ(piece->Fsm()->Id(), RubbishState::InBag);

  // Into the first slot, in the bag's own space.
  const glm::vec3 slot = ConfigManager::GetConfig<BagPosConfig>()->localPosList[0];
  Frames(60);
  EXPECT_LT(glm::distance(piece->node()->localPosition(), slot), 0.011f);
  EXPECT_EQ(carrier->StackCount(), 1u);

  const double before = Gold();
  carrier->ConvertRubbish(can);
  EXPECT_EQ(WorldManager::Instance().ClientCharacter()->BagRubbishCount(), 0);
  EXPECT_EQ(carrier->StackCount(), 0u);
  EXPECT_EQ(Gold(), before + WorldManager::Instance().GetWorldInfoByID(1)->GetTrashCanHouse().GetConvertGold());
  EXPECT_EQ(carrier->CapacityText(), "0/30");
  EXPECT_EQ(piece->Fsm()->Id(), RubbishState::GoTrashCan);
  EXPECT_EQ(piece->node()->position(), carrier->TopNode()->position());

  // One jump of 0.7 s, shrinking to 0.4 in its first 0.4 s, then back to the pool.
  Frames(24);
  EXPECT_NEAR(piece->node()->localScale().x, 0.4f, 1e-4f);
  Frames(17);
  EXPECT_TRUE(piece->node()->activeInHierarchy());
  Frames(1);
  EXPECT_FALSE(piece->node()->activeInHierarchy());
  EXPECT_EQ(piece->Fsm()->Id(), RubbishState::None);
}

TEST_F(RubbishLifeTest, ASettledPieceStaysWhereItIsAndTheBagPopsAsItLeaves) {
  RubbishComponent* piece = Spawn();
  carrier->GetRubbish(piece);
  ASSERT_GT(FramesWhile(piece, RubbishState::MoveCollectTop), 0);
  const glm::vec3 nearSlot = ConfigManager::GetConfig<BagPosConfig>()->localPosList[0] + glm::vec3(0.009f, 0, 0);
  piece->node()->SetLocalPosition(nearSlot);
  Frames(5);
  EXPECT_EQ(piece->node()->localPosition(), nearSlot);

  carrier->ConvertRubbish(can);
  Frames(9);  // 0.15 s up to 1.2
  EXPECT_NEAR(carrier->BagNode()->localScale().x, 1.2f, 1e-4f);
  Frames(9);  // and 0.15 s back
  EXPECT_NEAR(carrier->BagNode()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(RubbishLifeTest, APieceReleasedBeforeItArrivesJumpsFromTheBagAnyway) {
  RubbishComponent* piece = Spawn();
  carrier->GetRubbish(piece);
  Frames(3);
  carrier->ConvertRubbish(can);
  EXPECT_EQ(piece->Fsm()->Id(), RubbishState::GoTrashCan);
  EXPECT_EQ(piece->node()->position(), carrier->TopNode()->position());
  Frames(43);
  EXPECT_FALSE(piece->node()->activeInHierarchy());
}

TEST_F(RubbishLifeTest, APieceHandedOutAgainLiesAsItWasFirstMade) {
  RubbishComponent* piece = Spawn(2);
  const glm::vec3 modelPos = piece->Model()->localPosition();
  const glm::vec3 modelAngles = piece->Model()->localEulerAngles();
  carrier->GetRubbish(piece);
  Frames(10);  // mid-flight, mid-shrink
  carrier->RecycleNode();  // the carrier goes back to its pool and its stack with it
  EXPECT_FALSE(piece->node()->activeInHierarchy());

  RubbishComponent* again = table->GetNode(2, ground);
  ASSERT_EQ(again, piece);
  Frames(40);  // the shrink of its last life would have ended by now
  EXPECT_EQ(piece->RubbishState(), RubbishState::BeCollect);
  EXPECT_EQ(piece->node()->parent(), ground);
  EXPECT_EQ(piece->node()->localScale(), engine::Resources::LoadTemplate("Prefabs/Rubbish/Can")->localScale());
  EXPECT_TRUE(engine::Approximately(piece->Model()->localPosition(), modelPos));
  EXPECT_TRUE(engine::Approximately(piece->Model()->localEulerAngles(), modelAngles));
  EXPECT_TRUE(piece->Collider()->enabled());
}

TEST_F(RubbishLifeTest, APieceFromThePoolReadsCollectableBeforeItsFirstFrame) {
  // Contacts reach carriers before the pieces' own updates: a piece handed out under a standing
  // carrier is judged by the state it reads in that very frame.
  RubbishComponent* piece = Spawn(3);
  carrier->GetRubbish(piece);
  Frames(1);
  carrier->ConvertRubbish(can);
  for (int i = 0; i < 120 && piece->node()->activeInHierarchy(); ++i) Frames(1);
  ASSERT_FALSE(piece->node()->activeInHierarchy());
  EXPECT_EQ(piece->RubbishState(), RubbishState::None);

  RubbishComponent* again = table->GetNode(3, ground);
  ASSERT_EQ(again, piece);
  EXPECT_EQ(piece->RubbishState(), RubbishState::BeCollect);
  EXPECT_TRUE(piece->Collider()->enabled());
}

TEST_F(RubbishLifeTest, WithoutABagNodeAPieceFliesIntoTheTopAndVanishes) {
  TestCarrier* bagless = TestCarrier::Make(scene, {-3, 0, 0}, WorldManager::Instance().ClientCharacter(), false);
  RubbishComponent* piece = Spawn();
  bagless->GetRubbish(piece);
  EXPECT_EQ(bagless->StackCount(), 0u);
  ASSERT_GT(FramesWhile(piece, RubbishState::MoveCollectTop), 0);
  EXPECT_EQ(piece->Fsm()->Id(), RubbishState::MoveCollect);
  EXPECT_GT(FramesWhile(piece, RubbishState::MoveCollect), 0);
  EXPECT_FALSE(piece->node()->activeInHierarchy());
  EXPECT_EQ(WorldManager::Instance().ClientCharacter()->BagRubbishCount(), 1);  // counted all the same
}

TEST_F(RubbishLifeTest, APieceOnItsWayToACarrierThatLeftTheSceneGoesBackToThePool) {
  RubbishComponent* piece = Spawn();
  carrier->GetRubbish(piece);
  piece->node()->SetParent(ground, true);  // off the carrier's back, so only the carrier goes
  scene.Destroy(carrier->node());
  Frames(2);
  EXPECT_FALSE(piece->node()->activeInHierarchy());
}

}  // namespace
