/*
 * Drives a Scene through a FrameLoop step by step and checks hook order, transforms, cloning,
 * deferred destruction, routines, time, layers and sibling order. Recorder components append their
 * hooks to one global list, and the tests compare that list with the expected order. The list and
 * Time outlive a test, so SetUp resets both. Many tests clear the list again after building their
 * nodes, because adding a component to an active node already records hooks.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <nlohmann/json.hpp>

#include "platform/loop.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "support/log_capture.h"

using namespace engine;

namespace {

std::vector<std::string> g_hooks;

// Records every hook as "<node>.<hook>" and carries the kinds of fields cloning must handle.
class Recorder : public Component {
  TIDY_COMPONENT("test.Recorder")
 public:
  float speed = 1;
  Node* target = nullptr;
  Recorder* peer = nullptr;
  // Left out of Fields, so a test sets it directly on the component.
  bool destroySelfInUpdate = false;
  void Fields(FieldVisitor& v) override {
    v.Field("speed", speed);
    v.Field("target", target);
    v.Field("peer", peer);
  }
  void Awake() override { Hook("Awake"); }
  void OnEnable() override { Hook("OnEnable"); }
  void Start() override { Hook("Start"); }
  void Update() override {
    Hook("Update");
    // Destroy merely marks the node here; it is still valid for the rest of this Update and goes
    // at the end of the frame.
    if (destroySelfInUpdate) scene()->Destroy(node());
  }
  void OnDisable() override { Hook("OnDisable"); }
  void OnDestroy() override { Hook("OnDestroy"); }

 private:
  // Entries carry the node's name, so nodes in one test need different names to be told apart.
  void Hook(const char* what) { g_hooks.push_back(node()->name() + "." + what); }
};
TIDY_REGISTER_COMPONENT(Recorder)

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_hooks.clear();
    Time::ResetForTests();
  }
  Scene scene;
  // Declared after scene, so it is built from a finished scene and destroyed before it.
  FrameLoop loop{scene};
};

TEST_F(SceneTest, HooksRunInOrderAndOnlyWhileActive) {
  Node* a = scene.CreateNode("a");
  a->AddComponent<Recorder>();
  // Awake and OnEnable run inside AddComponent, since the node is active. Start waits for the
  // first frame, where it comes just before the first Update, and is not repeated in the second.
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  loop.Step(1.0 / 60);
  loop.Step(1.0 / 60);
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));

  g_hooks.clear();
  a->SetActive(false);
  loop.Step(1.0 / 60);
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"a.OnDisable"}));
}

TEST_F(SceneTest, InactiveNodeDefersAwakeAndParentActivationWakesChildrenInTreeOrder) {
  Node* parent = scene.CreateNode("p");
  parent->SetActive(false);
  Node* c1 = scene.CreateNode("c1", parent);
  Node* c2 = scene.CreateNode("c2", parent);
  Node* g = scene.CreateNode("g", c1);
  // c2 gets its component before g does, yet g is expected to wake first: the order comes from
  // walking the tree (p, c1, g, c2), not from the order of adding.
  c2->AddComponent<Recorder>();
  g->AddComponent<Recorder>();
  // Switched off in its own right, so activating the parent does not wake it and its Awake stays
  // pending.
  Node* off = scene.CreateNode("off", parent);
  off->SetActive(false);
  off->AddComponent<Recorder>();
  EXPECT_TRUE(g_hooks.empty());

  parent->SetActive(true);
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"g.Awake", "g.OnEnable", "c2.Awake", "c2.OnEnable"}));
  EXPECT_FALSE(off->activeInHierarchy());
  EXPECT_TRUE(g->activeInHierarchy());
}

TEST_F(SceneTest, DisabledComponentGetsNoFrameHooks) {
  Node* a = scene.CreateNode("a");
  auto* r = a->AddComponent<Recorder>();
  r->SetEnabled(false);
  g_hooks.clear();
  loop.Step(0.1);
  EXPECT_TRUE(g_hooks.empty());
  r->SetEnabled(true);
  loop.Step(0.1);
  // Enabling again brings OnEnable but no second Awake. Start comes now because the component was
  // disabled before its first frame.
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(SceneTest, PathLookupAndSearch) {
  Node* town = scene.CreateNode("Town");
  Node* w1 = scene.CreateNode("World1", town);
  Node* pad = scene.CreateNode("Pad", scene.CreateNode("House", w1));
  pad->SetActive(false);
  pad->AddComponent<Recorder>();
  EXPECT_EQ(scene.Find("Town/World1/House/Pad"), pad);
  // The ".." steps back from House to World1, and the path then goes down again. Paths given to a
  // node start below it, while those given to the scene start with a root's name.
  EXPECT_EQ(town->Find("World1/House/../House/Pad"), pad);
  EXPECT_EQ(town->Find("World1/Nope"), nullptr);
  EXPECT_EQ(scene.FindByName("Pad"), pad);
  // Pad is inactive: lookups by path and by name still find it, but a component search skips it
  // unless told to include inactive nodes.
  EXPECT_EQ(scene.FindComponent<Recorder>(), nullptr);
  EXPECT_NE(scene.FindComponent<Recorder>(true), nullptr);
  EXPECT_EQ(town->GetComponentsInChildren<Recorder>(true).size(), 1u);
}

TEST_F(SceneTest, WorldTransformAndReparenting) {
  Node* p = scene.CreateNode("p");
  p->SetLocalPosition({10, 0, 0});
  p->SetLocalEulerAngles({0, 90, 0});
  Node* c = scene.CreateNode("c");
  c->SetLocalPosition({0, 0, 1});

  // To stay at world (0, 0, 1) under a parent at (10, 0, 0) turned 90 degrees, the child's local
  // position has to become (-1, 0, -10).
  c->SetParent(p, true);  // keeps the world placement
  EXPECT_TRUE(glm::all(glm::epsilonEqual(c->position(), glm::vec3(0, 0, 1), 1e-4f)));

  c->SetParent(nullptr, false);
  // Detaching with false keeps the local values as they were, so the position from the step before
  // has to be set afresh.
  c->SetLocalPosition({0, 0, 1});
  c->SetParent(p, false);  // keeps the local placement: local +Z of a right-turned parent is world +X
  EXPECT_TRUE(glm::all(glm::epsilonEqual(c->position(), glm::vec3(10 + 1, 0, 0), 1e-4f)));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(p->forward(), glm::vec3(1, 0, 0), 1e-4f)));

  Node* g = scene.CreateNode("g", c);
  LogCapture logs;
  // The chain is p, c, g, so putting p under g would close a loop. The refusal leaves p a root.
  p->SetParent(g);  // a cycle is refused
  EXPECT_TRUE(logs.Contains(log::Level::Error, "own descendant"));
  EXPECT_EQ(p->parent(), nullptr);
}

// Setting a transform to what it is moves nothing (no new version, no word to the watcher, the
// children's matrices kept); any real change, through either setter, moves the node and its children.
TEST_F(SceneTest, OnlyARealChangeOfTransformMovesTheNode) {
  struct Watcher final : TransformWatcher {
    int moves = 0;
    void NodeMoved(Node& node) override {
      ++moves;
      // Acknowledges the report at once; the loop below expects one report for each change.
      node.TransformSeen();
    }
    void SceneGone() override {}
  } watcher;
  scene.SetTransformWatcher(&watcher);
  Node* p = scene.CreateNode("p");
  p->SetLocalPosition({10, 0, 0});
  p->SetLocalEulerAngles({0, 90, 0});
  Node* c = scene.CreateNode("c", p);
  c->SetLocalPosition({0, 0, 1});
  c->SetLocalScale({2, 2, 2});
  c->WatchTransform(true);
  struct Set {
    const char* what;
    void (*apply)(Node& c);
    bool moves;
  };
  // The rows run in order on one node, so each starts from what the previous one left, and a row
  // marked true must differ from that state. The world setters convert through the turned parent
  // and back, and the rounding this may bring must not count as a move.
  const Set sets[] = {
      {"the same local position", [](Node& n) { n.SetLocalPosition(n.localPosition()); }, false},
      {"the same world position", [](Node& n) { n.SetPosition(n.position()); }, false},
      {"the same local rotation", [](Node& n) { n.SetLocalRotation(n.localRotation()); }, false},
      {"the same world rotation", [](Node& n) { n.SetRotation(n.rotation()); }, false},
      {"the same scale", [](Node& n) { n.SetLocalScale(n.localScale()); }, false},
      {"another local position", [](Node& n) { n.SetLocalPosition({0, 1, 1}); }, true},
      {"another world position", [](Node& n) { n.SetPosition({3, 0, 0}); }, true},
      {"another local rotation", [](Node& n) { n.SetLocalEulerAngles({0, 45, 0}); }, true},
      {"another world rotation", [](Node& n) { n.SetEulerAngles({10, 0, 0}); }, true},
      {"another scale", [](Node& n) { n.SetLocalScale({1, 3, 1}); }, true},
      {"the parent moves", [](Node& n) { n.parent()->SetLocalPosition({-4, 0, 0}); }, true},
  };
  for (const Set& set : sets) {
    SCOPED_TRACE(set.what);
    // The matrix and the world rotation are read before the version is taken, so whatever those
    // reads work out is settled and cannot be mistaken for an effect of the setter.
    const glm::mat4 before = c->localToWorldMatrix();
    (void)c->rotation();
    const std::uint64_t version = c->transformVersion();
    const int moves = watcher.moves;
    set.apply(*c);
    EXPECT_EQ(c->transformVersion() != version, set.moves);
    // Counted as a difference, so moves from earlier rows do not matter. In the last row the
    // parent is what moves, and the watched child still gets one report.
    EXPECT_EQ(watcher.moves - moves, set.moves ? 1 : 0);
    if (!set.moves) EXPECT_EQ(c->localToWorldMatrix(), before);
  }
  c->WatchTransform(false);
  // The watcher is a local while the scene belongs to the fixture and outlives it, so the scene
  // must let go of the pointer before the test returns.
  scene.SetTransformWatcher(nullptr);
}

TEST_F(SceneTest, EulerAnglesRoundTrip) {
  // Angles are expected back in the range 0 to 360: 270 must not return as -90, nor 350 as -10.
  // The tolerance is a hundredth of a degree.
  for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(45, 0, 350), glm::vec3(300, 100, 5)}) {
    Node* n = scene.CreateNode("n");
    n->SetLocalEulerAngles(e);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(n->localEulerAngles(), e, 1e-2f))) << e.x << "," << e.y << "," << e.z;
  }
}

TEST_F(SceneTest, CloneRemapsInnerReferencesAndKeepsOuterOnes) {
  Node* outside = scene.CreateNode("outside");
  auto templ = Node::CreateDetached("Carrier");
  Node* bag = templ->CreateChild("Bag");
  auto* root = templ->AddComponent<Recorder>();
  auto* inner = bag->AddComponent<Recorder>();
  root->speed = 4.5f;
  root->target = bag;
  root->peer = inner;
  inner->target = outside;
  EXPECT_TRUE(g_hooks.empty()) << "templates never get hooks";

  Node* clone = scene.Instantiate(*templ);
  auto* croot = clone->GetComponent<Recorder>();
  auto* cinner = clone->Find("Bag")->GetComponent<Recorder>();
  ASSERT_NE(croot, nullptr);
  ASSERT_NE(cinner, nullptr);
  EXPECT_EQ(croot->speed, 4.5f);
  // If the clone kept the template's pointer, it would refer to a node outside the scene and
  // dangle once the template was freed.
  EXPECT_EQ(croot->target, clone->Find("Bag"));
  EXPECT_EQ(croot->peer, cinner);
  EXPECT_EQ(cinner->target, outside);
  // The whole copy is in place before the hooks are compared: the root wakes first, then its
  // child, and the template itself adds no entries.
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"Carrier.Awake", "Carrier.OnEnable", "Bag.Awake", "Bag.OnEnable"}));
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrame) {
  Node* a = scene.CreateNode("a");
  auto* r = a->AddComponent<Recorder>();
  r->destroySelfInUpdate = true;
  scene.CreateNode("child", a)->AddComponent<Recorder>();
  Node* b = scene.CreateNode("b");
  b->AddComponent<Recorder>();
  // After the step the plain pointer a dangles, so the checks below go through this weak handle
  // and a lookup by name.
  Weak<Node> weakA(a);
  g_hooks.clear();
  // Start and Update run as a pair for one node before the next node's turn. The removal follows
  // the last update and takes the parent before the child, OnDisable before OnDestroy.
  loop.Step(0.1);
  // b still updates in the frame a asked to go; a and its child are gone after the frame.
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"a.Start", "a.Update", "child.Start", "child.Update", "b.Start",
                                                "b.Update", "a.OnDisable", "a.OnDestroy", "child.OnDisable",
                                                "child.OnDestroy"}));
  EXPECT_FALSE(weakA);
  EXPECT_EQ(scene.Find("a"), nullptr);
}

TEST_F(SceneTest, RoutinesWaitFramesAndGameSeconds) {
  std::vector<std::string> steps;
  // A lambda coroutine reaches its captures through the lambda object, not through a copy, so the
  // lambda is kept in a named local that outlives the routine's last step.
  auto routine = [&]() -> Routine {
    steps.push_back("begin");
    co_await NextFrame{};
    steps.push_back("next");
    co_await WaitSeconds{0.1f};
    steps.push_back("after");
  };
  loop.routines().Start(routine(), "r");
  // Start runs the body at once up to its first co_await, so "begin" is there before any frame.
  EXPECT_EQ(steps, (std::vector<std::string>{"begin"}));
  loop.Step(1.0 / 60);
  EXPECT_EQ(steps.size(), 2u);
  Time::SetTimeScale(0);  // paused game time holds the wait
  for (int i = 0; i < 20; ++i) loop.Step(1.0 / 60);
  EXPECT_EQ(steps.size(), 2u);
  Time::SetTimeScale(1);
  // Seven frames make about 0.117 s, past the 0.1 s wait. Six would land right on 0.1, where
  // rounding could decide either way.
  for (int i = 0; i < 7; ++i) loop.Step(1.0 / 60);
  EXPECT_EQ(steps.back(), "after");
  EXPECT_EQ(loop.routines().Count(), 0u);
}

TEST_F(SceneTest, RoutinesStopByTheirOwnNameAfterManyOthersCameAndWent) {
  auto forever = []() -> Routine {
    for (;;) co_await NextFrame{};
  };
  RoutineRunner& runner = loop.routines();
  // Started first and left running through all the churn below, so its name is the one at risk
  // when room is reused.
  runner.Start(forever(), "keep");
  // Names that come and go, far more than are kept: the room they leave must not be taken from a
  // name still running.
  for (int i = 0; i < 300; ++i) {
    RoutineId id = runner.Start(forever(), "once " + std::to_string(i));
    loop.Step(1.0 / 60);
    EXPECT_TRUE(runner.Stop(id));
  }
  loop.Step(1.0 / 60);
  runner.Start(forever(), "late");
  // StopByName returns how many routines it stopped. This one was already stopped by id, so it
  // gives 0; "keep" and "late" give 1 each, which shows that neither took over the other's name.
  EXPECT_EQ(runner.StopByName("once 299"), 0);
  EXPECT_EQ(runner.StopByName("keep"), 1);
  EXPECT_EQ(runner.StopByName("late"), 1);
}

TEST_F(SceneTest, FrameDeltaIsCappedAndScaled) {
  loop.Step(5.0);
  // The 5 second frame is cut to the cap, while the real-time clock below counts it whole: 5.0 +
  // 0.1 = 5.1.
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), float(FrameLoop::kMaxFrameDelta));
  Time::SetTimeScale(0.5f);
  loop.Step(0.1);
  // 0.1 s at half speed is 0.05 s. This holds while the cap is not below 0.1.
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 5.1);
}

}  // namespace

TEST_F(SceneTest, LayersByNameForMasksAndTemplates) {
  // Forms move their canvases between "UI" and "Default"; the UI camera draws "UI" only.
  LayerMask::ResetForTests();
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
  EXPECT_EQ(LayerMask::GetMask({"UI"}), 1 << 5);
  EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
  LayerMask::SetLayerName(3, "Ground");
  // Layers 0 and 3 set bits 1 and 8, which makes 9, or 0b1001.
  EXPECT_EQ(LayerMask::GetMask({"Default", "Ground"}), 0b1001);

  LogCapture logs;
  EXPECT_EQ(LayerMask::GetMask({"Nowhere", "UI"}), 1 << 5) << "an unknown name adds nothing";
  EXPECT_TRUE(logs.Contains(log::Level::Warning, "Nowhere"));
  // A 32-bit mask has bits for layers 0 to 31, so 32 is the first index without one and the name
  // is not stored.
  LayerMask::SetLayerName(32, "Too far");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  EXPECT_EQ(LayerMask::LayerToName(-1), "");

  // The second argument names the source in error messages, which the log check below relies on.
  auto templ = Resources::BuildTemplate(
      nlohmann::json::parse(R"({"name": "Canvas", "layer": "UI",
                                "children": [{"name": "Bad", "layer": "Nowhere"}, {"name": "Far", "layer": 40}]})"),
      "inline.json");
  ASSERT_NE(templ, nullptr);
  EXPECT_EQ(templ->layer(), 5);
  // The fallback is layer 0, not the parent's layer 5. An unknown name and an out-of-range number
  // end the same way.
  EXPECT_EQ(templ->Find("Bad")->layer(), 0) << "a bad layer keeps the default";
  EXPECT_EQ(templ->Find("Far")->layer(), 0);
  EXPECT_TRUE(logs.Contains(log::Level::Error, "inline.json"));
  // Layer names are shared by the whole process, so "Ground" must not leak into later tests.
  LayerMask::ResetForTests();
}

TEST_F(SceneTest, SiblingOrderForDrawOrder) {
  // A form's shade goes first (drawn behind); each new coin goes last (drawn over the others).
  Node* canvas = scene.CreateNode("Canvas");
  Node* form = scene.CreateNode("Form", canvas);
  Node* bg = scene.CreateNode("bg", canvas);
  bg->SetAsFirstSibling();
  EXPECT_EQ(canvas->child(0), bg);
  Node* coin = scene.CreateNode("Coin", canvas);
  // The order goes from Form, bg to bg, Form, then bg, Form, Coin, and this call makes it Form,
  // Coin, bg. The others close up, so Form is 0 and Coin is 1.
  bg->SetAsLastSibling();
  EXPECT_EQ(canvas->child(2), bg);
  EXPECT_EQ(coin->GetSiblingIndex(), 1);
  EXPECT_EQ(form->GetSiblingIndex(), 0);

  auto detached = Node::CreateDetached("Template");
  EXPECT_EQ(detached->GetSiblingIndex(), 0) << "a template root has no siblings";
  // With no parent there is no child list to reorder; these two calls just have to return without
  // crashing.
  detached->SetAsLastSibling();
  detached->SetAsFirstSibling();
}
