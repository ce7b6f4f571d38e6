/*
 * Checks two kinds of singleton: a plain one built by its first Instance() call, and a component
 * one that lives on a node of the current scene. Both fixtures reset the singletons before and
 * after a test, so state never passes from one test to the next. Component tests also need a scene
 * before the first access, and removal of a node shows only after FlushDestroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Singleton.h"
#include "core/SingletonMonoBehavior.h"
#include "core/SingletonRegistry.h"
#include "platform/scene.h"
#include "support/log_capture.h"

using engine::log::Level;

namespace {

// The counters live outside the instance because a reset discards it, while one test has to count
// builds on both sides of a reset.
int walletsBuilt = 0;
int walletInits = 0;

class WalletManager : public Singleton<WalletManager> {
  TIDY_TYPE_NAME("K537_Game.WalletManager")

 public:
  WalletManager() {
    ++walletsBuilt;
    // The handler captures this, so it must not be called after the instance is gone.
    RegEvent(EventEnum::GetGold, [this](double g) { gold += g; });
  }
  void Init() override { ++walletInits; }
  void Complain() { WarnLog("Not much cash"), ErrLog("broken"), Log("quiet"); }
  double gold = 0;
};

class SingletonTest : public ::testing::Test {
 protected:
  // The counters are zeroed after the reset, so nothing the reset itself runs can be counted.
  void SetUp() override {
    ResetAllSingletonsForTests();
    walletsBuilt = walletInits = 0;
  }
  void TearDown() override { ResetAllSingletonsForTests(); }
};

TEST_F(SingletonTest, PlainSingletonIsBuiltOnceOnFirstAccessWithoutInit) {
  EXPECT_FALSE(WalletManager::HasInstance());
  WalletManager& first = WalletManager::Instance();
  EXPECT_EQ(&first, &WalletManager::Instance());
  EXPECT_EQ(walletsBuilt, 1);
  EXPECT_EQ(walletInits, 0);

  // Its listener was registered at once, for good.
  EventManager::Instance().EmitEvent(EventEnum::GetGold, 2.5);
  EXPECT_EQ(first.gold, 2.5);

  ResetAllSingletonsForTests();
  EXPECT_FALSE(WalletManager::HasInstance());
  EXPECT_EQ(WalletManager::Instance().gold, 0);
  EXPECT_EQ(walletsBuilt, 2);
}

TEST_F(SingletonTest, LogLinesCarryTheFullTypeNameAndInfoWritesNothing) {
  LogCapture logs;
  // Comparing the whole list, not searching it, is what proves that the "quiet" line was dropped.
  WalletManager::Instance().Complain();
  EXPECT_EQ(logs.lines(), (std::vector<std::pair<Level, std::string>>{
                              {Level::Warning, "[K537_Game.WalletManager]:Not much cash"},
                              {Level::Error, "[K537_Game.WalletManager]:broken"}}));
}

class SoundManager : public SingletonMonoBehavior<SoundManager> {
  TIDY_COMPONENT("SoundManager")
  TIDY_TYPE_NAME("SoundManager")

 public:
  void Init() override { ++inits; }
  void Awake() override {
    // The base Awake returns normally even for a rejected component, so code added below it cannot
    // assume that this object is the instance.
    SingletonMonoBehavior::Awake();
    ++awakes;  // runs on a doomed duplicate too
  }
  int inits = 0;
  int awakes = 0;
};

class AdManagerStandIn : public SingletonMonoBehavior<AdManagerStandIn> {
  TIDY_COMPONENT("AdManagerStandIn")
  TIDY_TYPE_NAME("K537_Game.AdManagerStandIn")
};

class SceneSingletonTest : public SingletonTest {
 protected:
  // As a fixture member the scene outlives TearDown, so singletons are reset while their nodes
  // still exist.
  engine::Scene scene;
};

TEST_F(SceneSingletonTest, CreatedInstancesShareOneManagerNode) {
  SoundManager* sound = SoundManager::Instance();
  AdManagerStandIn* ads = AdManagerStandIn::Instance();
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(SoundManager::Instance(), sound);
  EXPECT_EQ(sound->inits, 1);

  // One root with two children shows that the second access reused the manager node, with children
  // in order of access.
  ASSERT_EQ(scene.rootCount(), 1u);
  engine::Node* manager = scene.root(0);
  EXPECT_EQ(manager->name(), "----------Manager---------");
  ASSERT_EQ(manager->childCount(), 2u);
  EXPECT_EQ(manager->child(0)->name(), "SoundManager");
  EXPECT_EQ(manager->child(1)->name(), "AdManagerStandIn");  // class name without its namespace
  EXPECT_EQ(sound->node(), manager->child(0));
}

TEST_F(SceneSingletonTest, TheFirstComponentWinsAndDuplicatesDestroyThemselves) {
  auto* placed = scene.CreateNode("Audio")->AddComponent<SoundManager>();
  EXPECT_EQ(SoundManager::Instance(), placed);  // found in the scene, nothing created
  EXPECT_EQ(scene.FindByName("----------Manager---------"), nullptr);

  LogCapture logs;
  engine::Node* second = scene.CreateNode("Audio2");
  auto* duplicate = second->AddComponent<SoundManager>();
  EXPECT_TRUE(logs.Contains(Level::Warning, "[SoundManager],[Audio2]:has instance destory SoundManager"));
  // The duplicate may be read only until FlushDestroyed removes its node, so these checks come
  // first.
  EXPECT_EQ(duplicate->inits, 0);
  EXPECT_EQ(duplicate->awakes, 1);
  EXPECT_EQ(placed->inits, 1);
  scene.FlushDestroyed();
  EXPECT_EQ(scene.FindByName("Audio2"), nullptr);
  EXPECT_EQ(SoundManager::Instance(), placed);

  // Once the instance's object is gone, the next access creates a fresh one.
  scene.Destroy(placed->node());
  scene.FlushDestroyed();
  SoundManager* fresh = SoundManager::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->node()->parent()->name(), "----------Manager---------");
}

// Uses the base fixture, which holds no scene, so there is nowhere to put a component and
// Instance() returns null.
TEST_F(SingletonTest, SceneSingletonWithoutASceneIsReportedNotCrashed) {
  LogCapture logs;
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  EXPECT_TRUE(logs.Contains(Level::Error, "[SoundManager]:"));
}

}  // namespace
