/*
 * Checks which scene objects the model asks for when it is shown, in what order, and where it
 * places them. The fixture builds a small town of recording views and registers fake pools;
 * LoadComponent then makes the model find those views, take further nodes from the pools and hand
 * itself to each. Views and pools write to one shared trail, so a test can compare the order of
 * calls across both. The trail must be connected before anything records, and tests clear it
 * between steps to look at one step alone.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "ModelFixture.h"
#include "model/scene/IHeroView.h"
#include "model/scene/IHouseView.h"
#include "model/scene/ILevelView.h"
#include "model/scene/ISceneRootView.h"
#include "model/scene/ITrashCanView.h"
#include "model/scene/IWorkerView.h"
#include "platform/scene.h"

namespace {

using namespace K537_Game;

// Points at the running test's trail and is null between tests. The recorders use it without a
// check, so a view or pool may be called only while a SceneHandOffTest is alive.
std::vector<std::string>* calls = nullptr;

// Shows the first argument only. Coordinates are cut to whole numbers, so {20, 0, 3} gives
// "(20,0,3)" and a position of 5.9 would read as 5; test positions are therefore whole. The
// any_cast needs the exact type, and anything but a vec3 or a Node* becomes "(?)".
std::string Describe(const std::vector<std::any>& args) {
  if (args.empty()) return "()";
  if (auto* p = std::any_cast<glm::vec3>(&args[0]))
    return "(" + std::to_string(int(p->x)) + "," + std::to_string(int(p->y)) + "," + std::to_string(int(p->z)) + ")";
  if (auto* n = std::any_cast<engine::Node*>(&args[0])) return "(" + ((*n) ? (*n)->name() : "null") + ")";
  return "(?)";
}

// A stand-in for the gameplay component that shows one model object: it records what the model asks.
template <class View, class Model>
class Recorder : public engine::Component, public View {
  TIDY_COMPONENT("Recorder")

 public:
  explicit Recorder(std::string label) : label(std::move(label)) {}
  void LoadData(Model* data) override {
    model = data;
    calls->push_back(label + ".LoadData");
  }
  void InitData(const std::vector<std::any>& args) override { calls->push_back(label + ".InitData" + Describe(args)); }

  std::string label;
  Model* model = nullptr;
  // Set by the fixture where the view has a spawn point, otherwise null. The derived views return
  // it under the name their interface uses.
  engine::Node* birth = nullptr;
  int worldID = 0;
};

class RootView : public Recorder<ISceneRootView, WorldManager> {
 public:
  using Recorder::Recorder;
  engine::Node* CharacterBirth() const override { return birth; }
};
class LevelView : public Recorder<ILevelView, WorldInfo> {
 public:
  using Recorder::Recorder;
  int LevelWorldID() const override { return worldID; }
  engine::Node* TrashCanBirth() const override { return birth; }
};
template <class T>
class HouseView : public Recorder<IHouseView<T>, T> {
 public:
  using Recorder<IHouseView<T>, T>::Recorder;
  // The base class depends on T, so the inherited field is found only through this->.
  engine::Node* HireCharacterBirth() const override { return this->birth; }
};
using HeroView = Recorder<IHeroView, HeroInfo>;
using WorkerView = Recorder<IWorkerView, HireCharacterInfo>;
using CanView = Recorder<ITrashCanView, TrashCanHouse>;

// The pools, as the gameplay layer will hand them out.
class FakePools : public IModelScene {
 public:
  explicit FakePools(engine::Scene& scene) : scene(scene) {}
  K537_Game::ISceneRootView* FindSceneRoot() override { return scene.FindComponent<K537_Game::ISceneRootView>(false); }
  K537_Game::IHeroView* FindHero() override { return scene.FindComponent<K537_Game::IHeroView>(false); }
  // The town already has its root, which FindSceneRoot finds. This records nothing, so a request
  // for a new root would not show in the trail.
  engine::Node* CreateSceneRoot() override { return nullptr; }
  // Makes a new node with its own view each time, without a parent, so the hero's place has to
  // come from the position given to InitData.
  engine::Node* TakeHero(int itemID) override {
    calls->push_back("TakeHero(" + std::to_string(itemID) + ")");
    engine::Node* node = scene.CreateNode("Hero");
    node->AddComponent<HeroView>("hero");
    return node;
  }
  void ReturnHero(engine::Node* hero) override {
    calls->push_back("ReturnHero");
    // The returned node is hidden, not destroyed or handed out again, so it stays in the scene
    // beside its replacement.
    hero->SetActive(false);
  }
  std::optional<float> HeroToolTime(int) override { return 600; }
  // The tool comes first, then the worker: "TakeWorker(0,3)" is worker 3 with tool 0,
  // "TakeWorker(3,0)" is worker 0 with tool 3.
  engine::Node* TakeWorker(int itemID, int workerID) override {
    calls->push_back("TakeWorker(" + std::to_string(itemID) + "," + std::to_string(workerID) + ")");
    engine::Node* node = scene.CreateNode("Worker");
    node->AddComponent<WorkerView>("worker");
    return node;
  }
  engine::Node* TakeTrashCan(int worldID, int level, engine::Node* parent) override {
    calls->push_back("TakeTrashCan(" + std::to_string(worldID) + "," + std::to_string(level) + ")");
    engine::Node* node = scene.CreateNode("Can", parent);
    node->AddComponent<CanView>("can");
    return node;
  }
  void ReturnTrashCan(engine::Node* can) override {
    calls->push_back("ReturnTrashCan");
    can->SetActive(false);
  }
  engine::Scene& scene;
};

class SceneHandOffTest : public ModelFixture {
 protected:
  SceneHandOffTest() : pools(scene) {
    // Comes first in the body, so the trail is connected before the pools are registered or a view
    // exists. The model itself was already built by the base constructor, without a scene.
    calls = &trail;
    IModelScene::Register(&pools);
    engine::Node* root = scene.CreateNode("Town");
    auto* rootView = root->AddComponent<RootView>("root");
    rootView->birth = scene.CreateNode("CharacterBirth", root);
    rootView->birth->SetLocalPosition({1, 0, 2});
    for (int id : {1, 2}) {  // world 3 has no level in this town
      engine::Node* levelNode = scene.CreateNode("World" + std::to_string(id), root);
      auto* level = levelNode->AddComponent<LevelView>("level" + std::to_string(id));
      level->worldID = id;
      level->birth = scene.CreateNode("TrashCanBirth", levelNode);
      auto* item = scene.CreateNode("Item", levelNode)->AddComponent<HouseView<ItemHouse>>("item");
      item->birth = scene.CreateNode("ItemBirth", item->node());
      item->birth->SetLocalPosition({5, 0, 0});
      item->node()->SetActive(false);  // the item house is found while hidden too
      scene.CreateNode("Trash", levelNode)->AddComponent<HouseView<TrashCanHouse>>("trash");
      auto* employ = scene.CreateNode("Employ", levelNode)->AddComponent<HouseView<EmployHouse>>("employ");
      employ->birth = scene.CreateNode("EmployBirth", employ->node());
      // World 1 gets x = 10 and world 2 gets x = 20, while the item house uses 5, so the position
      // in the trail tells at which house a worker appeared.
      employ->birth->SetLocalPosition({id * 10.0f, 0, 3});
    }
  }
  ~SceneHandOffTest() override { calls = nullptr; }

  // Declared before the pools, which keep a reference to it: members are built in this order and
  // destroyed in reverse, so the scene outlives them.
  engine::Scene scene;
  FakePools pools;
  std::vector<std::string> trail;
};

// A level gets its model first and its InitData last, after its houses, can and workers are bound.
// World 1 has no hired worker and so no TakeWorker entry; in world 2 worker 3 appears at the
// employ house's birth point, 2 * 10 = 20.
TEST_F(SceneHandOffTest, LoadBindsRootHeroAndEachWorldsHousesCanAndHiredWorkersInOrder) {
  World(2).StartUnlock();
  World(2).GetEmployHouse().GetHireCharacterInfoByID(3)->UnlockWork(true);
  Worlds().LoadComponent(nullptr);
  const std::vector<std::string> expected = {
      "root.LoadData",
      "TakeHero(0)", "hero.LoadData", "hero.InitData(1,0,2)",
      "level1.LoadData",
      "item.LoadData", "item.InitData()",
      "trash.LoadData", "trash.InitData()",
      "TakeTrashCan(1,1)", "can.LoadData", "can.InitData(TrashCanBirth)",
      "employ.LoadData", "employ.InitData()",
      "level1.InitData()",
      "level2.LoadData",
      "item.LoadData", "item.InitData()",
      "trash.LoadData", "trash.InitData()",
      "TakeTrashCan(2,1)", "can.LoadData", "can.InitData(TrashCanBirth)",
      "employ.LoadData", "employ.InitData()",
      "TakeWorker(0,3)", "worker.LoadData", "worker.InitData(20,0,3)",
      "level2.InitData()",
  };
  EXPECT_EQ(trail, expected);
}

TEST_F(SceneHandOffTest, ALevelledTrashCanAndANewToolSwapTheirSceneObjectsInPlace) {
  Worlds().LoadComponent(nullptr);
  trail.clear();
  World(1).GetTrashCanHouse().LevelUp(true);
  // The old can goes back before the new one is taken, and the house view is not bound again.
  EXPECT_EQ(trail, (std::vector<std::string>{"ReturnTrashCan", "TakeTrashCan(1,2)", "can.LoadData",
                                             "can.InitData(TrashCanBirth)"}));

  // Moved away from the birth point (1,0,2), so that keeping the place can be told from starting
  // over.
  scene.FindComponent<HeroView>()->node()->SetPosition({7, 0, 8});
  Hero().ChangeItem(2);
  // Clearing after ChangeItem leaves just the calls of the reload below to compare.
  trail.clear();
  Hero().LoadComponent(nullptr);  // the hero keeps its place and changes its look
  EXPECT_EQ(trail, (std::vector<std::string>{"ReturnHero", "TakeHero(2)", "hero.LoadData", "hero.InitData(7,0,8)"}));

  auto* worker = World(1).GetEmployHouse().GetHireCharacterInfoByID(0);
  worker->UnlockWork(true);
  // The rental puts tool 3 in the item house for the worker to take; in the load test above, with
  // nothing rented, the worker came with tool 0.
  World(1).GetItemHouse().AddBuffTime(3, 60);
  trail.clear();
  // The argument picks the birth point: (5,0,0) at the item house instead of (10,0,3) at world 1's
  // employ house.
  worker->LoadComponent("item");  // fetched a tool: appears at the item house
  EXPECT_EQ(trail, (std::vector<std::string>{"TakeWorker(3,0)", "worker.LoadData", "worker.InitData(5,0,0)"}));
}

TEST_F(SceneHandOffTest, WithoutTheGameplayLayerTheModelShowsNothingAndGoesOn) {
  // Takes back the registration made by the fixture. The town's views still exist, but the model
  // has no scene through which to reach them.
  IModelScene::Register(nullptr);
  Worlds().LoadComponent(nullptr);
  World(1).GetTrashCanHouse().LevelUp(true);
  EXPECT_EQ(World(1).GetTrashCanHouse().Level(), 2);
  EXPECT_EQ(std::count(trail.begin(), trail.end(), "TakeTrashCan(1,2)"), 0);
}

}  // namespace
