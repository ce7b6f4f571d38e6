/*
 * Checks a configuration table that keeps one object pool per pool key. Rows name a prefab by
 * path, InitPool builds the pools, GetNode hands out a component from the pool of a joined key,
 * and RecycleNode or RecycleAllNode puts it back. InitPool runs after the table is loaded and
 * before the first GetNode.
 */
#include <gtest/gtest.h>

#include "ConfigFolder.h"
#include "core/config/BasePoolConfigurationTable.h"
#include "core/config/ConfigManager.h"
#include "core/config/ConfigRegistry.h"
#include "core/config/TemplateRef.h"
#include "core/pool/BaseConfigPool.h"
#include "platform/loop.h"
#include "support/log_capture.h"

namespace {

using engine::log::Level;

struct CanRow : BasePoolConfig {
  int WorldID = 0;
  int Kind = 0;
  double Gold = 0;
  TemplateRef Prefab;
  // World 1 with kind 2 gives 102. Pairs stay distinct as long as Kind is between 0 and 99.
  int GetKey() const override { return WorldID * 100 + Kind; }
  std::string GetPoolKey() const override { return PoolKey::Join({WorldID, Kind}); }
  const engine::Node* GetTemplateObject() const override { return Prefab.Get(); }
  void Fields(engine::FieldVisitor& v) override {
    v.Field("WorldID", WorldID);
    v.Field("Kind", Kind);
    v.Field("Gold", Gold);
    v.Field("Prefab", Prefab.path);
  }
};

class CanComponent : public BaseConfigPool<CanRow> {
  TIDY_COMPONENT("Test.CanComponent")
  TIDY_TYPE_NAME("Test.CanComponent")
};
TIDY_REGISTER_COMPONENT(CanComponent)

class CanTable : public BasePoolConfigurationTable<CanRow, CanComponent> {
  TIDY_TYPE_NAME("Test.CanTable")
};
TIDY_REGISTER_CONFIG(CanTable)

TEST(PoolConfigurationTableTest, PoolPerRowFoundByJoinedKeys) {
  ConfigFolder folder;
  folder.Write("Prefabs/Can.json", R"({"name": "Can", "components": [{"type": "Test.CanComponent"}]})");
  folder.Write("Prefabs/Bare.json", R"({"name": "Bare"})");
  folder.Write("Config/CanTable.json", R"({"class": "Test.CanTable", "tableList": [
      {"WorldID": 1, "Kind": 2, "Gold": 5, "Prefab": "Prefabs/Can"},
      {"WorldID": 1, "Kind": 2, "Gold": 99, "Prefab": "Prefabs/Can"},
      {"WorldID": 2, "Kind": 1, "Gold": 7, "Prefab": "Prefabs/Can"},
      {"WorldID": 3, "Kind": 3, "Prefab": "Prefabs/Bare"}]})");
  // Created after the folder, so the scene is destroyed before the folder's destructor resets the
  // singletons.
  engine::Scene scene;
  ConfigManager::Instance().LoadConfig();
  CanTable* table = ConfigManager::GetConfig<CanTable>();
  ASSERT_NE(table, nullptr);
  table->InitPool();
  // Four rows give three pools, since two rows share 1_2. The 3_3 pool is counted too, though its
  // prefab has no CanComponent; that is reported when a node is asked for.
  EXPECT_EQ(table->poolDict.size(), 3u);

  EXPECT_EQ(table->GetConfigInfoByKey({1, 2})->Gold, 5);  // the first row of a pool key wins
  CanComponent* a = table->GetNode(nullptr, {1, 2});
  CanComponent* b = table->GetNode(nullptr, {2, 1});
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->ConfigInfo()->Gold, 5);
  EXPECT_EQ(b->ConfigInfo()->Gold, 7);

  table->RecycleNode(a->node());
  EXPECT_FALSE(a->node()->activeSelf());
  EXPECT_EQ(table->GetNode(nullptr, {1, 2}), a);  // reused

  LogCapture logs;
  EXPECT_EQ(table->GetNode(nullptr, {9, 9}), nullptr);
  EXPECT_TRUE(logs.Contains(Level::Error, "not find key:9_9 Pool"));
  EXPECT_EQ(table->GetConfigInfoByKey({9, 9}), nullptr);
  EXPECT_TRUE(logs.Contains(Level::Error, "Test.CanTable:没有找到此值:9_9"));
  EXPECT_EQ(table->GetNode(nullptr, {3, 3}), nullptr);  // its template lacks the component
  EXPECT_TRUE(logs.Contains(Level::Error, "Test.CanTable: the template of 3_3 has no Test.CanComponent component"));

  // Both a and b are in use here, because the reuse check above took a out again.
  table->RecycleAllNode();
  EXPECT_FALSE(b->node()->activeSelf());
  EXPECT_FALSE(a->node()->activeSelf());
}

}  // namespace
