// What every carrier does with its bag: counting, stacking, releasing, probing the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "gameplay/GameplayFixture.h"
#include "gameplay/TestCarrier.h"
#include "gameplay/level/LevelComponent.h"
#include "gameplay/level/WalkGroundComponent.h"
#include "gameplay/rubbish/RubbishComponent.h"
#include "gameplay/rubbish/RubbishConfig.h"
#include "gameplay/rubbish/RubbishFsmSystem.h"
#include "gameplay/trashcan/TrashCanComponent.h"
#include "model/player/PlayerManager.h"
#include "platform/resources.h"
#include "support/log_capture.h"

using namespace K537_Game;

namespace {

// Each test gets one carrier three units in front of the origin, bound to the hero's model, and a
// trash can bound to world 1's house. Pieces come from the config's pool through Spawn, go into
// the bag with GetRubbish and leave it with ConvertRubbish. The bag count lives in the hero's
// model while the visible stack lives in the carrier, so the tests check the two separately.
class CarrierTest : public GameplayFixture {
 protected:
  CarrierTest() {
    table = ConfigManager::GetConfig<RubbishConfig>();
    // The pool is set up before Spawn asks it for a node.
    table->InitPool();
    ground = scene.CreateNode("Ground");
    hero = WorldManager::Instance().ClientCharacter();
    carrier = TestCarrier::Make(scene, {0, 0, -3}, hero);
    can = scene.Instantiate(*engine::Resources::LoadTemplate("Prefabs/TrashCan"))->GetComponent<TrashCanComponent>();
    can->node()->SetPosition({4, 0, 0});
    can->LoadData(&WorldManager::Instance().GetWorldInfoByID(1)->GetTrashCanHouse());
  }
  // Pieces lying on the ground, of kinds 1, 2, 3, 1, 2, 3, ...
  std::vector<RubbishComponent*> Spawn(int count) {
    // An untouched piece is in BeCollect once this returns, which the tests below rely on.
    std::vector<RubbishComponent*> pieces;
    for (int i = 0; i < count; ++i) pieces.push_back(table->GetNode(1 + i % 3, ground));
    Frames(1);
    return pieces;
  }
  // The pieces in flight to the can at this moment. Comparing the sets from before and after a
  // release tells which piece was released.
  std::set<RubbishComponent*> Jumping() const {
    std::set<RubbishComponent*> out;
    for (RubbishComponent* piece : scene.FindComponents<RubbishComponent>(false))
      if (piece->Fsm()->Id() == RubbishState::GoTrashCan) out.insert(piece);
    return out;
  }
  double Gold() const { return PlayerInfo::PlayerManager::Instance().Gold(); }

  // Plain pointers that own nothing: the nodes belong to the scene, which the base fixture's
  // destructor empties.
  RubbishConfig* table = nullptr;
  engine::Node* ground = nullptr;
  HeroInfo* hero = nullptr;
  TestCarrier* carrier = nullptr;
  TrashCanComponent* can = nullptr;
};

// With 20 slots and room for 30, pieces 0 to 19 are stacked, 20 to 29 are counted without a slot,
// and piece 30 is refused.
TEST_F(CarrierTest, SlotsFillInConfigOrderAndPiecesBeyondThemAreOnlyCounted) {
  const auto& slots = ConfigManager::GetConfig<BagPosConfig>()->localPosList;
  // The numbers below rest on these two config values, so a changed config stops the test here
  // instead of failing on every piece.
  ASSERT_EQ(slots.size(), 20u);
  ASSERT_EQ(hero->BagCapacity(), 30);
  std::vector<RubbishComponent*> pieces = Spawn(31);
  for (int i = 0; i < 30; ++i) {
    carrier->GetRubbish(pieces[i]);
    // The stack grows with the count up to the slots: 20 after piece 19, and still 20 after piece
    // 20.
    EXPECT_EQ(carrier->StackCount(), std::min<std::size_t>(i + 1, 20));
  }
  EXPECT_EQ(carrier->CapacityText(), "30/30");
  EXPECT_TRUE(carrier->BagCapacityIsMax());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(carrier->bagRubbishList[i].Get(), pieces[i]);
  for (int i = 20; i < 30; ++i) EXPECT_EQ(pieces[i]->Fsm()->Id(), RubbishState::MoveCollectTop);

  // A full bag takes nothing more, whoever asks.
  carrier->GetRubbish(pieces[30]);
  EXPECT_EQ(hero->BagRubbishCount(), 30);
  // The refused piece keeps the state it had on the ground, so it can still be collected later.
  EXPECT_EQ(pieces[30]->Fsm()->Id(), RubbishState::BeCollect);

  // Four seconds of play, enough for the flights into the bag to end.
  Frames(240);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(pieces[i]->Fsm()->Id(), RubbishState::InBag);
    // The list order is also the slot order, so piece i has to rest at slot i, within a small
    // tolerance.
    EXPECT_LT(glm::distance(pieces[i]->node()->localPosition(), slots[i]), 0.011f) << "slot " << i;
  }
  for (int i = 20; i < 30; ++i) EXPECT_FALSE(pieces[i]->node()->activeInHierarchy()) << "piece " << i;
}

TEST_F(CarrierTest, ReleasingShowsTheStackedPiecesFirstThenFreshOnesOfTheCountedKinds) {
  std::vector<RubbishComponent*> pieces = Spawn(30);
  for (RubbishComponent* piece : pieces) carrier->GetRubbish(piece);
  Frames(240);  // the ten unstacked ones have vanished into the bag
  const double perPiece = WorldManager::Instance().GetWorldInfoByID(1)->GetTrashCanHouse().GetConvertGold();
  const double before = Gold();
  for (int i = 0; i < 30; ++i) {
    // No frame is stepped inside this loop, so pieces released earlier are still in flight and
    // exactly one new one may join them.
    std::set<RubbishComponent*> jumping = Jumping();
    carrier->ConvertRubbish(can);
    std::set<RubbishComponent*> now = Jumping();
    ASSERT_EQ(now.size(), jumping.size() + 1) << "release " << i;
    RubbishComponent* released = nullptr;
    for (RubbishComponent* p : now)
      if (!jumping.count(p)) released = p;
    if (i < 20) {
      // The stack empties oldest first: release 0 is the first piece collected, not the one on
      // top.
      EXPECT_EQ(released, pieces[i]);
    }
    // The kinds also leave in the order they were collected. Release 20 has no stacked piece left,
    // yet must show kind 1 + 20 % 3 = 3, the kind of piece 20.
    EXPECT_EQ(released->RubbishID(), 1 + i % 3) << "release " << i;
    // A released piece starts at the top node, (0, 2, -3) here. The exact comparison holds because
    // no frame has moved it yet.
    EXPECT_EQ(released->node()->position(), carrier->TopNode()->position());
  }
  // The gold is paid at the release itself: nothing has landed yet, as no frame has run since the
  // first one.
  EXPECT_EQ(Gold(), before + 30 * perPiece);
  EXPECT_EQ(carrier->CapacityText(), "0/30");

  // An empty bag pays nothing and shows nothing, even with pieces still in the air.
  carrier->ConvertRubbish(can);
  EXPECT_EQ(Jumping().size(), 30u);
  EXPECT_EQ(Gold(), before + 30 * perPiece);
  // About 0.72 s, by which time the last jump has ended.
  Frames(43);
  EXPECT_TRUE(Jumping().empty());
}

TEST_F(CarrierTest, APieceTwoCarriersTouchInOneFrameIsCountedOnce) {
  // Both carriers share one hero model, so a piece counted twice would show as 2 in the same bag.
  TestCarrier* other = TestCarrier::Make(scene, {3, 0, -3}, hero);
  RubbishComponent* piece = Spawn(1)[0];
  carrier->GetRubbish(piece);
  // The first pickup leaves this state unchanged within the frame, so reading it alone cannot turn
  // the second carrier away.
  ASSERT_EQ(piece->RubbishState(), RubbishState::BeCollect);  // what the second carrier's check sees
  other->GetRubbish(piece);
  EXPECT_EQ(hero->BagRubbishCount(), 1);
  EXPECT_EQ(other->StackCount(), 0u);
}

TEST_F(CarrierTest, RecyclingACarrierReturnsItsStackButKeepsItsCount) {
  std::vector<RubbishComponent*> pieces = Spawn(3);
  for (RubbishComponent* piece : pieces) carrier->GetRubbish(piece);
  Frames(60);
  // Recycling gives the pieces back, inactive and in state None, but the count stays because it
  // belongs to the model, not to the pooled body.
  carrier->RecycleNode();
  EXPECT_EQ(carrier->StackCount(), 0u);
  EXPECT_EQ(hero->BagRubbishCount(), 3);
  for (RubbishComponent* piece : pieces) {
    EXPECT_FALSE(piece->node()->activeInHierarchy());
    EXPECT_EQ(piece->Fsm()->Id(), RubbishState::None);
  }
}

TEST_F(CarrierTest, ReleasingWithoutACanKeepsThePieceInTheBag) {
  carrier->GetRubbish(Spawn(1)[0]);
  LogCapture logs;
  // The missing can has to be noticed before anything is taken out, or the piece would be lost
  // without payment.
  carrier->ConvertRubbish(nullptr);
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "no trash can to release into"));
  EXPECT_EQ(hero->BagRubbishCount(), 1);
  EXPECT_EQ(carrier->StackCount(), 1u);
}

TEST_F(CarrierTest, TheLabelFollowsTheModelAndTheCapacityBuff) {
  EXPECT_EQ(carrier->CapacityText(), "0/30");
  // The 4 is not an amount: the count rises by one, as the final label shows.
  hero->GetRubbish(4);  // counted behind the label's back
  // The label is stored text, not read from the model on demand. A speed buff does not refresh it,
  // so it still shows the old count; only the capacity buff's event brings it up to date.
  EventManager::Instance().EmitEvent(EventEnum::BuffInfoChange, Buff::BuffType::Speed);
  EXPECT_EQ(carrier->CapacityText(), "0/30");
  EventManager::Instance().EmitEvent(EventEnum::BuffInfoChange, Buff::BuffType::Capacity);
  EXPECT_EQ(carrier->CapacityText(), "1/30");

  // A carrier without a model must still answer: it reads as full, so it has no room to offer, and
  // it does not move.
  TestCarrier* unbound = TestCarrier::Make(scene, {0, 0, 5}, nullptr);
  unbound->RefreshCapacityInfo();
  EXPECT_EQ(unbound->CapacityText(), "/");
  EXPECT_TRUE(unbound->BagCapacityIsMax());
  EXPECT_EQ(unbound->BagMoveSpeed(), 0.0f);
}

TEST_F(CarrierTest, TheLabelFloatsAboveTheBoxAndGoesAwayWithThePooledCarrier) {
  ASSERT_NE(carrier->bagCapacity.Get(), nullptr);  // the shipped label template
  EXPECT_NE(carrier->jindutiao.Get(), nullptr);
  EXPECT_NE(carrier->lb_level.Get(), nullptr);
  EXPECT_NE(carrier->lb_exp.Get(), nullptr);
  EXPECT_NE(carrier->lb_time.Get(), nullptr);
  EXPECT_NE(carrier->expProgress.Get(), nullptr);
  carrier->node()->SetPosition({2, 0, 1});
  // The label is placed during a frame, so one has to pass after the move. The box is centred at
  // 0.8 and 1.6 high, which puts its top at 1.6, and the lift is added to that.
  Frames(1);
  EXPECT_TRUE(engine::Approximately(carrier->bagCapacity->position(), glm::vec3(2, 1.6f + TestCarrier::kLabelLift, 1)));
  // A stack taller than the carrier lifts the label over its top piece, where the count stays readable.
  for (RubbishComponent* piece : Spawn(20)) carrier->GetRubbish(piece);
  Frames(240);
  ASSERT_EQ(carrier->StackCount(), 20u);
  const float top = carrier->bagRubbishList.back()->node()->position().y;
  EXPECT_GT(carrier->bagCapacity->position().y, top + TestCarrier::kLabelLift);
  carrier->node()->SetActive(false);
  // activeSelf is the label's own flag, so the carrier must switch the label itself; hiding a
  // parent node would not change it.
  EXPECT_FALSE(carrier->bagCapacity->activeSelf());
  carrier->node()->SetActive(true);
  EXPECT_TRUE(carrier->bagCapacity->activeSelf());
}

TEST_F(CarrierTest, TheGroundProbeFindsThePatchAndItsLevelThroughAnythingElse) {
  engine::Node* levelNode = scene.CreateNode("Level");
  // The level stays inactive until the patch and its collider are in place, then wakes as a whole.
  levelNode->SetActive(false);
  auto* level = levelNode->AddComponent<LevelComponent>();
  engine::Node* patchNode = scene.CreateNode("Patch", levelNode);
  patchNode->SetTag("Ground");
  auto* patch = patchNode->AddComponent<WalkGroundComponent>();
  auto* floor = patchNode->AddComponent<engine::BoxCollider>();
  // Centred 0.05 below zero and 0.1 thick, the floor has its upper face at y = 0, under the
  // carrier's feet. It reaches 10 units each way, so x = 30 further down is well off it.
  floor->center = {0, -0.05f, 0};
  floor->size = {20, 0.1f, 20};
  levelNode->SetActive(true);
  // Something tagged otherwise between the carrier and the floor.
  engine::Node* clutter = scene.CreateNode("Clutter");
  clutter->SetTag("Rubbish");
  clutter->SetPosition({0, 0.3f, -3});
  clutter->AddComponent<engine::BoxCollider>()->isTrigger = true;

  EXPECT_EQ(carrier->GetWalkGroundComponent(), patch);
  EXPECT_EQ(carrier->GetLevelComponent(), level);

  // Collecting tells the level under the carrier.
  level->rubbishComponentList = Spawn(2);
  carrier->GetRubbish(level->rubbishComponentList[0]);
  // The collected piece leaves the level's own list, which the carrier finds through the same
  // ground probe.
  EXPECT_EQ(level->rubbishComponentList.size(), 1u);

  // Off the patch: nothing below but the clutter.
  carrier->node()->SetPosition({30, 0, 0});
  EXPECT_EQ(carrier->GetWalkGroundComponent(), nullptr);
  EXPECT_EQ(carrier->GetLevelComponent(), nullptr);
  // A "Ground" collider without a patch component is no patch, even above a real one.
  carrier->node()->SetPosition({0, 0, -3});
  engine::Node* bare = scene.CreateNode("Bare");
  bare->SetTag("Ground");
  // This box spans y 0.075 to 0.125, above the real floor at 0, so the probe meets it first and
  // must not go on to the patch beneath.
  bare->SetPosition({0, 0.1f, -3});
  bare->AddComponent<engine::BoxCollider>()->size = {2, 0.05f, 2};
  EXPECT_EQ(carrier->GetWalkGroundComponent(), nullptr);
}

TEST_F(CarrierTest, ContactsReachTheTaskMachineAndItRunsOnlyOnceBound) {
  auto tasks = std::make_unique<RecordingTasks>();
  // The carrier takes ownership in the next line, so this raw pointer is valid only while the
  // carrier keeps the machine.
  RecordingTasks* seen = tasks.get();
  carrier->humTaskFsmSystem = std::move(tasks);
  engine::Node* thing = scene.CreateNode("Thing");
  // Inside the carrier's trigger box from the start. Over two frames the contact is reported once,
  // while the machine is updated in both.
  thing->SetPosition({0, 0.5f, -3});
  thing->AddComponent<engine::BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
  Frames(2);
  EXPECT_EQ(seen->contacts, (std::vector<std::string>{"Thing"}));
  EXPECT_EQ(seen->updates, 2);

  // Unbinding the model stops the updates but keeps the machine, whose counter is still read
  // below.
  carrier->LoadData(nullptr);
  Frames(2);
  EXPECT_EQ(seen->updates, 2);
}

}  // namespace
