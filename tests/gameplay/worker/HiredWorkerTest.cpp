// Hired workers in the whole game booted headless in the town: hired through the model, they appear
// at their employ house, clean the world on their own and are paid at the trash can; a new tool sends
// them to the item house for a new body; a world without rubbish leaves them waiting; and the save
// brings them back.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <unistd.h>

#include "gameplay/hero/HumanComponent.h"
#include "gameplay/house/EmployHouseComponent.h"
#include "gameplay/house/ItemHouseComponent.h"
#include "core/config/ConfigManager.h"
#include "gameplay/level/LevelComponent.h"
#include "gameplay/rubbish/RubbishComponent.h"
#include "gameplay/worker/HireWorkComponent.h"
#include "gameplay/worker/ItemPrefabConfig.h"
#include "model/player/PlayerManager.h"
#include "model/world/WorldManager.h"
#include "platform/navigation.h"
#include "support/headless_game.h"
#include "support/log_capture.h"

using namespace K537_Game;

namespace {

constexpr int kFps = 60;

glm::vec2 Ground(const glm::vec3& p) { return {p.x, p.z}; }

// Where the employ house (or the item house) of a world places its workers.
glm::vec3 BirthPoint(HeadlessGame& g, int world, bool itemHouse) {
  for (LevelComponent* level : g.scene().FindComponents<LevelComponent>(true))
    if (level->WorldID == world)
      return itemHouse ? level->node()->GetComponentInChildren<ItemHouseComponent>(true)->hireCharacterBirth->position()
                       : level->node()->GetComponentInChildren<EmployHouseComponent>(true)->hireCharacterBirth->position();
  return glm::vec3(0.0f);
}

class HiredWorkerTest : public ::testing::Test {
 protected:
  void Boot(HeadlessGame& g) {
    g.Start();
    g.Frames(12);  // the loading wait, the boot, the levels' first frames
  }
  void SetUp() override { Boot(game); }

  static WorldInfo& World(int id) { return *WorldManager::Instance().GetWorldInfoByID(id); }
  static HireCharacterInfo& Worker(int world, int id) { return *World(world).GetEmployHouse().GetHireCharacterInfoByID(id); }
  static double Gold() { return PlayerInfo::PlayerManager::Instance().Gold(); }

  // The employ house opens through its pad, as the hero pays it, and the worker is hired with gold.
  void OpenHouseAndHire(int world, int id) {
    EmployHouse& house = World(world).GetEmployHouse();
    PlayerInfo::PlayerManager::Instance().GoldInterface().AddGold(house.GetUnlockCost() + Worker(world, id).GetUnlockCost());
    if (!house.IsUnlock()) house.CostGold(house.GetUnlockCost());
    ASSERT_TRUE(house.IsUnlock());
    const double before = Gold();
    ASSERT_TRUE(Worker(world, id).UnlockWork(false));
    EXPECT_DOUBLE_EQ(before - Gold(), Worker(world, id).GetUnlockCost());
    // The confirmation panel places the new worker when it closes.
    Worker(world, id).LoadComponent(std::string());
  }

  // The active worker object bound to this model; nullptr when there is none (or more than one).
  static HireWorkComponent* BodyOf(const HireCharacterInfo& model, HeadlessGame& g) {
    HireWorkComponent* found = nullptr;
    for (HireWorkComponent* body : g.scene().FindComponents<HireWorkComponent>())
      if (body->Data() == &model) {
        if (found) return nullptr;
        found = body;
      }
    return found;
  }
  HireWorkComponent* BodyOf(const HireCharacterInfo& model) { return BodyOf(model, game); }

  template <class Done>
  bool RunUntil(int seconds, Done done) {
    for (int frame = 0; frame < seconds * kFps; ++frame) {
      if (done()) return true;
      game.Frame();
    }
    return done();
  }

  glm::vec3 Birth(int world, bool itemHouse) { return BirthPoint(game, world, itemHouse); }

  HeadlessGame game{"Scenes/Town", 3};
};

TEST_F(HiredWorkerTest, AHiredWorkerCleansTheWorldAndTheCanPaysForEveryPiece) {
  OpenHouseAndHire(1, 0);
  HireCharacterInfo& model = Worker(1, 0);
  game.Frame();
  HireWorkComponent* worker = BodyOf(model);
  ASSERT_NE(worker, nullptr);
  EXPECT_EQ(worker->ItemID(), 0);
  EXPECT_EQ(worker->ID(), 0);
  EXPECT_EQ(worker->node()->tag(), "Player");
  const glm::vec3 start = worker->node()->position();
  EXPECT_LT(glm::distance(Ground(start), Ground(Birth(1, false))), 0.5f);
  EXPECT_EQ(worker->CapacityText(), "0/" + std::to_string(model.BagCapacity()));

  // It walks to rubbish and collects until its bag is full, then walks to the can.
  std::set<HireWorkState> seen;
  auto track = [&] {
    seen.insert(worker->state);
    return false;
  };
  ASSERT_TRUE(RunUntil(120, [&] { return track() || worker->state == HireWorkState::GoTrashCan; }));
  EXPECT_EQ(model.BagRubbishCount(), model.BagCapacity());
  EXPECT_GT(glm::distance(worker->node()->position(), start), 1.0f);
  EXPECT_EQ(worker->StackCount(), static_cast<std::size_t>(model.BagCapacity()));

  // At the can it unloads everything, one piece every 0.1 s, and goes back to collecting.
  const double gold = Gold();
  ASSERT_TRUE(RunUntil(60, [&] { return track() || worker->state == HireWorkState::TaskOutRubbish; }));
  ASSERT_TRUE(RunUntil(5, [&] { return track() || worker->state == HireWorkState::Collecting; }));
  EXPECT_EQ(model.BagRubbishCount(), 0);
  const double perPiece = World(1).GetTrashCanHouse().GetConvertGold();
  EXPECT_DOUBLE_EQ(Gold() - gold, model.BagCapacity() * perPiece);
  EXPECT_EQ(seen, (std::set<HireWorkState>{HireWorkState::Collecting, HireWorkState::GoTrashCan,
                                           HireWorkState::TaskOutRubbish}));
  // The hero stood still and took nothing of it.
  EXPECT_EQ(WorldManager::Instance().ClientCharacter()->CurrentExp(), 0);
  EXPECT_EQ(worker->node()->GetComponent<engine::NavMeshAgent>()->isActiveAndEnabled(), false);
}

TEST_F(HiredWorkerTest, ANewToolSendsEveryWorkerToTheItemHouseForANewBody) {
  OpenHouseAndHire(1, 0);
  OpenHouseAndHire(1, 1);
  game.Frames(kFps * 3);  // out at work, maybe with a few pieces
  HireWorkComponent* before[] = {BodyOf(Worker(1, 0)), BodyOf(Worker(1, 1))};
  ASSERT_NE(before[0], nullptr);
  ASSERT_NE(before[1], nullptr);

  ASSERT_TRUE(World(1).GetItemHouse().BuyBuff(1, true));
  game.Frame();
  int kept[2];
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(before[i]->state, HireWorkState::GoGetItem);
    kept[i] = Worker(1, i).BagRubbishCount();
  }
  // Each is replaced where the item house hands out tools, its bag count kept.
  HireWorkComponent* after[2] = {nullptr, nullptr};
  ASSERT_TRUE(RunUntil(60, [&] {
    for (int i = 0; i < 2; ++i) {
      HireWorkComponent* body = BodyOf(Worker(1, i));
      if (after[i] || !body || body == before[i]) continue;
      after[i] = body;
      EXPECT_FALSE(before[i]->node()->activeSelf());
      EXPECT_EQ(body->ItemID(), 1);
      EXPECT_EQ(body->ID(), i);
      EXPECT_EQ(Worker(1, i).BagRubbishCount(), kept[i]);
      EXPECT_LT(glm::distance(Ground(body->node()->position()), Ground(Birth(1, true))), 0.5f);
    }
    return after[0] && after[1];
  }));
  game.Frame();
  for (HireWorkComponent* body : after) EXPECT_FALSE(body->TimeText().empty());
  // The new bodies go on working with the tool's speed.
  game.Frames(kFps);
  EXPECT_EQ(after[0]->state, HireWorkState::Collecting);
  EXPECT_FLOAT_EQ(after[0]->Speed(), Worker(1, 0).GetMoveSpeed(1));
}

TEST_F(HiredWorkerTest, AWorkerInAWorldWithoutRubbishWaitsQuietly) {
  // World 2 is still closed: no rubbish lies there and no mesh reaches it.
  HireCharacterInfo& model = Worker(2, 3);
  ASSERT_TRUE(model.UnlockWork(true));
  LogCapture logs;
  model.LoadComponent(std::string());
  game.Frame();
  HireWorkComponent* worker = BodyOf(model);
  ASSERT_NE(worker, nullptr);
  const glm::vec3 at = worker->node()->position();
  game.Frames(kFps * 5);
  EXPECT_EQ(worker->state, HireWorkState::Collecting);
  EXPECT_EQ(worker->rubbishComponent.Get(), nullptr);
  EXPECT_EQ(worker->node()->position(), at);
  EXPECT_FALSE(worker->node()->GetComponent<engine::NavMeshAgent>()->isActiveAndEnabled());
  EXPECT_EQ(logs.Count(engine::log::Level::Warning) + logs.Count(engine::log::Level::Error), 0);
}

TEST_F(HiredWorkerTest, APreviewModelTurnsWhereItStandsAndTouchesNothing) {
  auto* table = ConfigManager::GetConfig<ItemPrefabConfig>();
  // The preview stands 3 m ahead of its parent: right on a piece of rubbish.
  LevelComponent* level = nullptr;
  for (LevelComponent* l : game.scene().FindComponents<LevelComponent>()) if (l->WorldID == 1) level = l;
  ASSERT_NE(level, nullptr);
  RubbishComponent* piece = level->rubbishComponentList.front();
  engine::Node* cell = game.scene().CreateNode("PreviewCell");
  cell->SetPosition(piece->node()->position() - glm::vec3(0, 0, 3));

  HireWorkComponent* preview = table->GetNode(0, 0, cell);
  ASSERT_NE(preview, nullptr);
  preview->ShowUI();
  const glm::vec3 at = preview->node()->position();
  EXPECT_LT(glm::distance(Ground(at), Ground(piece->node()->position())), 1e-3f);
  game.Frames(kFps * 3);
  EXPECT_EQ(preview->state, HireWorkState::ShowUI);
  EXPECT_EQ(preview->node()->position(), at);
  EXPECT_NEAR(preview->node()->localEulerAngles().y, 180.0f, 2.0f);  // half of its 6 s turn
  EXPECT_FALSE(preview->bagCapacity->activeSelf());
  EXPECT_EQ(piece->RubbishState(), RubbishState::BeCollect);

  table->RecycleNode(preview);
  EXPECT_FALSE(preview->node()->activeSelf());
  // Handed out again for a hire, the same body works.
  OpenHouseAndHire(1, 0);
  EXPECT_EQ(BodyOf(Worker(1, 0)), preview);
  EXPECT_EQ(preview->state, HireWorkState::Collecting);
  game.Frames(kFps);
  EXPECT_GT(glm::distance(preview->node()->position(), Birth(1, false)), 0.5f);
}

TEST(HiredWorkerSaveTest, HiredWorkersComeBackAtBoot) {
  const std::string save = (std::filesystem::temp_directory_path() /
                            ("tidy_workers_" + std::to_string(::getpid()) + ".sqlite3"))
                               .string();
  {
    HeadlessGame first;
    first.options.savePath = save;
    first.Start();
    first.Frames(12);
    EmployHouse& house = WorldManager::Instance().GetWorldInfoByID(1)->GetEmployHouse();
    house.StartUnlock();
    ASSERT_TRUE(house.GetHireCharacterInfoByID(2)->UnlockWork(true));
    ASSERT_TRUE(house.GetHireCharacterInfoByID(2)->LevelUp(true));
    first.Frames(2);  // written at the end of the frame
  }
  {
    HeadlessGame second;
    second.options.savePath = save;
    second.Start();
    second.Frames(12);
    EmployHouse& house = WorldManager::Instance().GetWorldInfoByID(1)->GetEmployHouse();
    std::vector<HireWorkComponent*> bodies = second.scene().FindComponents<HireWorkComponent>();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]->Data(), house.GetHireCharacterInfoByID(2));
    EXPECT_EQ(bodies[0]->ID(), 2);
    EXPECT_EQ(house.GetHireCharacterInfoByID(2)->Level(), 2);
    EXPECT_LT(glm::distance(Ground(bodies[0]->node()->position()), Ground(BirthPoint(second, 1, false))), 0.5f);
  }
  for (auto ext : {"", "-wal", "-shm"}) std::filesystem::remove(save + ext);
}

}  // namespace
