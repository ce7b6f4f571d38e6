/*
 * Checks node pools that clone a template, hand the clones out and take them back for reuse. A
 * pool keeps waiting clones, inactive and parented under its own node, apart from those handed
 * out; GetNode takes a waiting clone before making a new one. A component on each clone is told
 * about reuse and recycling, and the test version writes these calls to a shared journal. The
 * manager on top keeps pools by kind and finds the right one when a clone comes back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SingletonRegistry.h"
#include "core/pool/BasePool.h"
#include "core/pool/BasePoolComponent.h"
#include "core/pool/NodePoolManager.h"
#include "core/pool/Pool.h"
#include "platform/loop.h"
#include "platform/resources.h"
#include "support/log_capture.h"

namespace {

using engine::Node;
using engine::log::Level;

// At file scope because the components are made by cloning, so a test has no chance to hand them a
// recorder. The fixture empties it before each test.
std::vector<std::string> journal;  // "reuse:<node>", "recycle:<node>"

class CountingPool : public BasePool {
  TIDY_COMPONENT("Test.CountingPool")
  TIDY_TYPE_NAME("Test.CountingPool")

 public:
  void ReuseNode() override { journal.push_back("reuse:" + node()->name()); }
  void RecycleNode() override {
    // Noting the active flag shows when the hook runs: ":active" means that it is called before
    // the node is switched off.
    journal.push_back("recycle:" + node()->name() + (node()->activeSelf() ? ":active" : ":inactive"));
  }
};
TIDY_REGISTER_COMPONENT(CountingPool)

class PoolTest : public ::testing::Test {
 protected:
  PoolTest() {
    ResetAllSingletonsForTests();
    journal.clear();
    // The template is detached, so it is not found in the scene, and its scale differs from 1 so
    // that a clone that takes it over can be recognised.
    templ = Node::CreateDetached("Coin");
    templ->SetLocalScale({2, 2, 2});
    templ->AddComponent<CountingPool>();
  }
  // The destructor body runs before the members are destroyed, so the singletons are reset while
  // the scene and the loop still exist.
  ~PoolTest() override { ResetAllSingletonsForTests(); }

  engine::Scene scene;
  engine::FrameLoop loop{scene};
  std::unique_ptr<Node> templ;
};

TEST_F(PoolTest, ReusesTheSameObjectFirstInFirstOut) {
  BasePoolComponent* pool = BasePoolComponent::Init(templ.get(), nullptr, nullptr);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->node()->name(), "BasePool_Coin");
  EXPECT_EQ(pool->node()->parent(), scene.FindByName("OtherPool"));

  Node* a = pool->GetNode(nullptr);
  Node* b = pool->GetNode(nullptr);
  ASSERT_TRUE(a && b && a != b);
  // The clones are renamed so that the journal tells them apart.
  a->SetName("A");
  b->SetName("B");
  EXPECT_EQ(a->parent(), nullptr);  // no default parent: the top of the scene
  journal.clear();

  pool->RecycleNode(a);
  pool->RecycleNode(b);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->parent(), pool->node());
  // PoolCount counts the clones that wait, GetCount those handed out; recycling moves a clone from
  // the second to the first.
  EXPECT_EQ(pool->PoolCount(), 2u);
  EXPECT_EQ(pool->GetCount(), 0u);

  Node* parent = scene.CreateNode("Hud");
  EXPECT_EQ(pool->GetNode(parent), a);  // the one that waited longest
  EXPECT_EQ(pool->GetNode(parent), b);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(a->parent(), parent);
  EXPECT_EQ(journal, (std::vector<std::string>{"recycle:A:active", "recycle:B:active", "reuse:A", "reuse:B"}));
  EXPECT_EQ(pool->node()->childCount(), 0u);  // nothing new was cloned
}

TEST_F(PoolTest, PrewarmedClonesWaitInactiveAndAreHandedOutFirst) {
  BasePoolComponent* pool = BasePoolComponent::Init(templ.get(), nullptr, nullptr);
  pool->Prewarm(3);
  Node* taken = pool->GetNode(nullptr);
  // Prewarm fills up to a total rather than adding: one clone out and two waiting already make 3,
  // so nothing is created.
  pool->Prewarm(3);  // counts the handed-out clone too
  EXPECT_EQ(pool->PoolCount(), 2u);
  for (std::size_t i = 0; i < pool->PoolCount(); ++i) {
    EXPECT_FALSE(pool->PoolAt(i)->activeSelf());
    EXPECT_EQ(pool->PoolAt(i)->parent(), pool->node());
  }
  pool->GetNode(nullptr);
  pool->GetNode(nullptr);
  EXPECT_TRUE(taken->activeSelf());
  EXPECT_EQ(pool->node()->childCount(), 0u);  // all three were made ahead; nothing more was cloned
  EXPECT_EQ(pool->GetCount(), 3u);
}

TEST_F(PoolTest, RecycleAllTakesBackTheLastFirst) {
  BasePoolComponent* pool = BasePoolComponent::Init(templ.get(), nullptr, nullptr);
  for (const char* name : {"1", "2", "3"}) pool->GetNode(nullptr)->SetName(name);
  journal.clear();
  // The walk goes from the newest handed-out clone to the oldest, so "3" is first in the waiting
  // line and would be the next one reused.
  pool->RecycleAllNode();
  EXPECT_EQ(journal, (std::vector<std::string>{"recycle:3:active", "recycle:2:active", "recycle:1:active"}));
  EXPECT_EQ(pool->PoolAt(0)->name(), "3");
}

TEST_F(PoolTest, ScaleIsTheTemplatesOnceThePoolHasStarted) {
  Node* home = scene.CreateNode("Home");
  BasePoolComponent* pool = BasePoolComponent::Init(templ.get(), home, nullptr);
  // Taken before the first frame, when the pool has not started and does not yet apply the
  // template's scale, so the clone has scale 1.
  Node* early = pool->GetNode(nullptr);
  EXPECT_EQ(early->parent(), home);
  EXPECT_EQ(early->localScale(), glm::vec3(1, 1, 1));
  loop.Step(1.0 / 60);
  EXPECT_EQ(pool->GetNode(nullptr)->localScale(), glm::vec3(2, 2, 2));
}

TEST_F(PoolTest, FaultsAreReportedAndSurvived) {
  LogCapture logs;
  // A null template still yields a pool, its name ending after the underscore. The fault shows up
  // only in GetNode, which logs an error and returns null.
  BasePoolComponent* empty = BasePoolComponent::Init(nullptr, nullptr, nullptr);
  EXPECT_EQ(empty->GetNode(nullptr), nullptr);
  EXPECT_TRUE(logs.Contains(Level::Error, "[BasePoolComponent],[BasePool_]:拷贝对象为空"));

  BasePoolComponent* pool = BasePoolComponent::Init(templ.get(), nullptr, nullptr);
  Node* a = pool->GetNode(nullptr);
  pool->RecycleNode(a);
  logs.Clear();
  // Were it accepted twice, the same node would later be handed to two users.
  pool->RecycleNode(a);  // twice: a warning, nothing changes
  EXPECT_TRUE(logs.Contains(Level::Warning, "此节点已经在缓存池中 不需要重新缓存 BasePool_Coin"));
  EXPECT_EQ(pool->PoolCount(), 1u);

  Node* stranger = scene.CreateNode("Stranger");  // not from this pool: adopted, with an error
  pool->RecycleNode(stranger);
  EXPECT_TRUE(logs.Contains(Level::Error, "此节点不属于此缓存池 BasePool_Coin"));
  EXPECT_EQ(pool->PoolCount(), 2u);
  EXPECT_NE(stranger->GetComponent<BasePool>(), nullptr);  // given the default pooled-object component

  // A handed-out clone destroyed by someone else simply drops out of the pool's lists.
  Node* b = pool->GetNode(nullptr);
  // The waiting line held the first clone and then the adopted stranger, so b is that clone and c
  // is the stranger.
  Node* c = pool->GetNode(nullptr);
  scene.Destroy(b);
  loop.Step(1.0 / 60);
  pool->RecycleAllNode();
  EXPECT_EQ(pool->GetCount(), 0u);
  // Only c was left to take back, and it went to the end of the waiting line.
  EXPECT_EQ(pool->PoolAt(pool->PoolCount() - 1), c);
}

TEST_F(PoolTest, RecycleAllWithoutItsTemplateReportsAndReturns) {
  BasePoolComponent* pool = BasePoolComponent::Init(templ.get(), nullptr, nullptr);
  pool->GetNode(nullptr);
  pool->GetNode(nullptr);
  templ.reset();  // the template went away while clones were out

  LogCapture logs;
  // Without a template each clone is refused and stays in the handed-out list, so the walk must
  // not rely on that list becoming empty: two clones give two errors and GetCount stays at 2.
  pool->RecycleAllNode();
  EXPECT_EQ(logs.Count(Level::Error), 2);  // "拷贝对象为空" once per clone, and the walk ends
  EXPECT_EQ(pool->GetCount(), 2u);
}

TEST_F(PoolTest, LiveTemplateIsDeactivated) {
  // This template is part of the scene, unlike the fixture's. The pool switches it off so that the
  // original does not show beside its clones, yet the clones must come out active.
  Node* live = scene.CreateNode("Live", scene.CreateNode("Level"));
  BasePoolComponent* pool = BasePoolComponent::Init(live, nullptr, nullptr);
  EXPECT_FALSE(live->activeSelf());
  Node* clone = pool->GetNode(nullptr);
  // This also requires active ancestors, so the clone must not be placed below an inactive node
  // such as the pool's template.
  EXPECT_TRUE(clone->activeInHierarchy());
}

TEST_F(PoolTest, NodePoolManagerKeepsOnePoolPerKind) {
  NodePoolManager* manager = NodePoolManager::Instance();
  ASSERT_NE(manager, nullptr);
  auto other = Node::CreateDetached("Other");
  auto plain = Node::CreateDetached("Text");  // no pooled-object component: clones get a Pool

  PoolComponent* pool = manager->AddNodePool(PoolType::TextAnimation, plain.get());
  // The kind is already taken, so the existing pool is returned with its first template, and the
  // second template is ignored.
  EXPECT_EQ(manager->AddNodePool(PoolType::TextAnimation, other.get()), pool);
  EXPECT_EQ(pool->copyTemplate(), plain.get());
  EXPECT_EQ(pool->node()->name(), "TextAnimation");
  EXPECT_EQ(pool->node()->parent(), manager->node());

  Pool* text = manager->GetNode<Pool>(PoolType::TextAnimation, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetPoolType(), PoolType::TextAnimation);
  // The caller names no kind here; the clone carries its own, which was set when it was handed
  // out.
  manager->RecycleNode(text);
  EXPECT_EQ(pool->PoolCount(), 1u);

  LogCapture logs;
  Node* bare = scene.CreateNode("Bare");
  // A node without a pool component has no kind, so the manager only reports it and leaves it
  // active. A single pool, by contrast, adopts a stranger.
  manager->RecycleNode(bare);
  EXPECT_TRUE(logs.Contains(Level::Error, "节点上没有绑定 IPoolInter组件 name:Bare"));
  EXPECT_TRUE(bare->activeSelf());
  // No pool was added for this kind, and none is created on demand: the result is null with an
  // error.
  EXPECT_EQ(manager->GetNode(PoolType::GoldCoin, nullptr), nullptr);
  EXPECT_TRUE(logs.Contains(Level::Error, "no pool of the kind GoldCoin"));
}

}  // namespace
