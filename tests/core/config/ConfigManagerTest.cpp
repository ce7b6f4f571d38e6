/*
 * Writes small JSON files into a throw-away Config folder, loads them into typed tables and checks
 * both the answers and the exact log lines. LoadConfig picks the table type from a file's "class"
 * text; GetConfig then finds the table by C++ type, and GetConfigInfoByKey finds a row in it. The
 * manager is a singleton, so a test makes its ConfigFolder first: that resets the manager and
 * moves the asset root. Files must be written before the call that reads them, and a LogCapture
 * made before the call whose lines it checks.
 */
#include "core/config/ConfigManager.h"

#include <gtest/gtest.h>

#include "ConfigFolder.h"
#include "core/config/BaseConfigurationTable.h"
#include "core/config/ConfigRegistry.h"
#include "core/config/General.h"
#include "core/config/SpriteConfig.h"
#include "support/log_capture.h"

namespace {

using engine::log::Level;

// JSON gives the enumerator's name as text: "Can" reads as Kind::Can, while "Bottle" drops its row
// with an error listing the allowed names.
enum class Kind { Paper = 0, Can = 1 };
TIDY_ENUM_NAMES(Kind, Paper, Can)

struct ItemRow : BaseConfig {
  // These defaults stay when a row leaves a field out, which is not reported: row 4 of
  // A_Items.json has no Name and is still kept.
  int ID = 0;
  double Price = 0;
  std::string Name;
  Kind kind = Kind::Paper;
  std::vector<int> Levels;
  int GetKey() const override { return ID; }
  // The quoted names are the JSON keys, and log lines repeat them. They need not match the
  // members: "Kind" fills kind.
  void Fields(engine::FieldVisitor& v) override {
    v.Field("ID", ID);
    v.Field("Price", Price);
    v.Field("Name", Name);
    v.Field("Kind", kind);
    v.Field("Levels", Levels);
  }
};

// "Test.ItemTable" is the text a file's "class" must hold. Its short form, ItemTable, names the
// file the on-demand lookup reads.
class ItemTable : public BaseConfigurationTable<ItemRow> {
  TIDY_TYPE_NAME("Test.ItemTable")
};
TIDY_REGISTER_CONFIG(ItemTable)

// Never under Config at boot in these tests: found only by the on-demand load.
class LateTable : public BaseConfigurationTable<ItemRow> {
  // There is no registration line for this table; GetConfig<LateTable> gets the type from its
  // template argument instead.
  TIDY_TYPE_NAME("Test.LateTable")
};

TEST(ConfigManagerTest, LoadsEveryFileFirstOfAClassWinsAndSkipsBrokenOnes) {
  ConfigFolder folder;
  // Rows are counted from 0 in the log. Row 1 has a text for a number, row 3 an unknown
  // enumerator, and row 5 is no object, so all three go. Row 2 repeats key 1 but stays in the
  // list, and row 4's unknown field costs a warning, not the row.
  folder.Write("Config/A_Items.json", R"({"class": "Test.ItemTable", "tableList": [
      {"ID": 1, "Price": 10, "Name": "first", "Kind": "Can", "Levels": [1, 2]},
      {"ID": 2, "Price": "cheap", "Name": "wrong type"},
      {"ID": 1, "Price": 99, "Name": "duplicate key"},
      {"ID": 3, "Kind": "Bottle"},
      {"ID": 4, "Price": 4.5, "Levelz": [1]},
      7
  ]})");
  // A second file of a class already loaded is passed over without a log line; the exact counts
  // below would show one.
  folder.Write("Config/B_Items.json", R"({"class": "Test.ItemTable", "tableList": [{"ID": 1, "Name": "second file"}]})");
  folder.Write("Config/Broken.json", R"({"class": "Test.ItemTable", "tableList": [)");
  folder.Write("Config/Stranger.json", R"({"class": "Test.NoSuchTable"})");
  folder.Write("Config/General.json", R"({"class": "General", "LbText": "Prefabs/LbText", "Finger": 3})");

  LogCapture logs;
  // Three of the five files end in an error, which leaves the two item files. So the count
  // includes B_Items.json, although its table is not the one lookups answer with.
  EXPECT_EQ(ConfigManager::Instance().LoadConfig(), 2);

  auto* items = ConfigManager::GetConfig<ItemTable>();
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->tableList.size(), 3u);  // rows 1, 3 and 5 dropped; the rest in file order
  const ItemRow* one = items->GetConfigInfoByKey(1);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->Name, "first");  // the first row of a key wins, and the first file of a class
  EXPECT_EQ(one->kind, Kind::Can);
  EXPECT_EQ(one->Levels, (std::vector<int>{1, 2}));
  // Row 4 was kept in spite of its misspelt "Levelz".
  EXPECT_EQ(items->GetConfigInfoByKey(4)->Price, 4.5);

  const char* expected[] = {
      "Config/A_Items.json: row 1, field \"Price\": expected a number, got \"cheap\"; the row is skipped",
      "Config/A_Items.json: row 3, field \"Kind\": expected one of Paper Can, got \"Bottle\"; the row is skipped",
      "Config/A_Items.json: row 5 is not an object; the row is skipped",
      "Config/Broken.json is not valid JSON",
      "Config/Stranger.json: no configuration class is registered as \"Test.NoSuchTable\"; the asset is skipped",
      "Config/General.json: the asset, field \"Finger\": expected a text, got 3; the asset is skipped",
  };
  for (const char* line : expected) EXPECT_TRUE(logs.Contains(Level::Error, line)) << line;
  // All six expected lines were found, so a count of six means nothing else was reported as an
  // error.
  EXPECT_EQ(logs.Count(Level::Error), 6);
  EXPECT_TRUE(logs.Contains(Level::Warning, "Config/A_Items.json: row 4, field \"Levelz\": no such field"));
  EXPECT_EQ(logs.Count(Level::Warning), 1);

  logs.Clear();
  // A missing key gives null and an error naming the table and the key, so callers must check
  // before using the row.
  EXPECT_EQ(items->GetConfigInfoByKey(42), nullptr);
  EXPECT_TRUE(logs.Contains(Level::Error, "Test.ItemTable:没有找到此值:42"));
}

TEST(ConfigManagerTest, ClassNotLoadedAtBootIsLoadedOnDemandOnce) {
  ConfigFolder folder;
  // Loads an empty folder on purpose: the file is written afterwards, so the lookup below has to
  // fetch it itself.
  ConfigManager::Instance().LoadConfig();
  folder.Write("Config/LateTable.json", R"({"class": "Test.LateTable", "tableList": [{"ID": 5, "Name": "late"}]})");

  LogCapture logs;
  // The miss is warned about, then the file named after the short class name is read:
  // Test.LateTable leads to Config/LateTable.json.
  LateTable* late = ConfigManager::GetConfig<LateTable>();
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->GetConfigInfoByKey(5)->Name, "late");
  EXPECT_TRUE(logs.Contains(Level::Warning, "资源没有被加载:Test.LateTable"));
  logs.Clear();
  // The second lookup returns the same object without a word, so the file was not loaded again.
  EXPECT_EQ(ConfigManager::GetConfig<LateTable>(), late);
  EXPECT_TRUE(logs.lines().empty());
}

// A missing or broken table was read again and logged on every lookup: 98,626 lines a minute.
TEST(ConfigManagerTest, MissingClassIsLookedForOnceAndThenAnswersNoneQuietly) {
  ConfigFolder folder;
  folder.Write("Config/ItemTable.json", R"({"class": "Test.LateTable"})");  // another class's file
  {
    LogCapture logs;
    // The first miss logs three lines: not loaded, wrong class in the file, and no such
    // configuration. A file with the right name is still refused when its "class" differs.
    EXPECT_EQ(ConfigManager::GetConfig<ItemTable>(), nullptr);
    EXPECT_TRUE(logs.Contains(Level::Warning, "资源没有被加载:Test.ItemTable"));
    EXPECT_TRUE(logs.Contains(Level::Error, "Config/ItemTable.json holds a Test.LateTable, not a Test.ItemTable"));
    EXPECT_TRUE(logs.Contains(Level::Error, "获取配置发生错误 没有找到此配置:ItemTable"));
  }
  {
    LogCapture logs;
    // The miss is remembered. At three lines a lookup, this loop would otherwise log 3,000.
    for (int lookup = 0; lookup < 1000; ++lookup) EXPECT_EQ(ConfigManager::GetConfig<ItemTable>(), nullptr);
    EXPECT_TRUE(logs.lines().empty());
  }
  LogCapture logs;
  // Misses are remembered per class: General has not been asked for yet, so its first miss is
  // still reported.
  EXPECT_EQ(ConfigManager::general(), nullptr);
  EXPECT_TRUE(logs.Contains(Level::Error, "获取配置发生错误 没有找到此配置:General"));
}

// Lookups are answered from what was found before until the tables change: a table registered
// after a miss is found, and a manager made after a reset answers with its own tables.
TEST(ConfigManagerTest, ALookupSeesEveryChangeOfTheTables) {
  {
    ConfigFolder folder;
    LogCapture logs;
    // This miss comes first on purpose, so that the registration below has a remembered "none" to
    // replace.
    EXPECT_EQ(ConfigManager::GetConfig<ItemTable>(), nullptr);
    auto table = std::make_unique<ItemTable>();
    // Taken before the move, which hands the table to the manager and leaves the unique_ptr empty.
    ItemTable* registered = table.get();
    ASSERT_TRUE(ConfigManager::Instance().Register(std::move(table)));
    EXPECT_EQ(ConfigManager::GetConfig<ItemTable>(), registered);
  }
  // The first folder's end has reset the singletons and with them the registered table; a pointer
  // remembered from then would dangle here.
  ConfigFolder folder;
  // The name is not ItemTable.json, so the table can come only from LoadConfig, which goes by the
  // "class" text.
  folder.Write("Config/Items.json", R"({"class": "Test.ItemTable", "tableList": [{"ID": 8, "Name": "again"}]})");
  ConfigManager::Instance().LoadConfig();
  ItemTable* items = ConfigManager::GetConfig<ItemTable>();
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->GetConfigInfoByKey(8)->Name, "again");
  EXPECT_EQ(ConfigManager::GetConfig<ItemTable>(), items);
}

TEST(ConfigManagerTest, StringKeyedTableAnswersOnlyStringLookups) {
  ConfigFolder folder;
  folder.Write("Config/SpriteConfig.json", R"({"class": "SpriteConfig", "tableList": [
      {"ImageName": "coin", "ImageSprite": "Sprites/coin", "Explain": "gold"},
      {"ImageName": "coin", "ImageSprite": "Sprites/other"},
      {"ImageName": "gem", "ImageSprite": "Sprites/gem"}]})");
  ConfigManager::Instance().LoadConfig();
  auto* sprites = ConfigManager::GetConfig<SpriteConfig>();
  ASSERT_NE(sprites, nullptr);
  EXPECT_EQ(sprites->GetConfigInfoByKey("coin")->ImageSprite.path, "Sprites/coin");
  EXPECT_EQ(sprites->GetConfigInfoByKey("gem")->ImageSprite.path, "Sprites/gem");
  // Rows with a text key stay out of the integer dictionary.
  EXPECT_TRUE(sprites->tableDict.empty());

  LogCapture logs;
  EXPECT_EQ(sprites->GetConfigInfoByKey("ruby"), nullptr);
  // The literal 0 is an int, so this is the integer lookup; it finds nothing, and the log shows
  // the number as text.
  EXPECT_EQ(sprites->GetConfigInfoByKey(0), nullptr);
  EXPECT_TRUE(logs.Contains(Level::Error, "SpriteConfig:没有找到此值:ruby"));
  EXPECT_TRUE(logs.Contains(Level::Error, "SpriteConfig:没有找到此值:0"));
}

// Two cases turn on ranges. The ID 3000000000 is above the int limit of 2147483647 and costs its
// row; 3.3e33333 is beyond a double, about 1.8e308, and makes the whole file invalid JSON.
TEST(ConfigManagerTest, MalformedAssetsAreSkippedWithTheirReason) {
  struct Case {
    const char* text;
    // May be just a part of the logged line, as in the "row 0" case, which leaves out the file
    // name.
    const char* error;
  } cases[] = {
      {R"([1, 2])", "Config/X.json must hold one JSON object; the asset is skipped"},
      {R"({"class": 5})", "Config/X.json: \"class\" must be a text; the asset is skipped"},
      {R"({"tableList": []})", "Config/X.json names no class (a \"class\" key); the asset is skipped"},
      {R"({"class": "Test.ItemTable", "tableList": {"ID": 1}})", "Config/X.json: \"tableList\" must be a list of rows"},
      {R"({"class": "Test.ItemTable", "tableList": [{"ID": 3000000000}]})", "row 0, field \"ID\": expected a whole number"},
      {"", "Config/X.json is not valid JSON"},
      {R"({"class": "Test.ItemTable", "tableList": [{"Price": 3.3e33333}]})", "Config/X.json is not valid JSON"},
  };
  for (const auto& c : cases) {
    // A new folder per case resets the manager, so an earlier case's table or error cannot affect
    // the next.
    ConfigFolder folder;
    folder.Write("Config/X.json", c.text);
    LogCapture logs;
    ConfigManager::Instance().LoadConfig();
    EXPECT_TRUE(logs.Contains(Level::Error, c.error)) << c.text;
    EXPECT_EQ(logs.Count(Level::Error), 1) << c.text;
  }
}

// The short name is the part after the first dot, up to the next one: "A.B.C" gives "B", not "C".
// A name without a dot is returned whole.
TEST(ConfigManagerTest, ShortNames) {
  struct Case {
    const char* full;
    const char* shortName;
  } cases[] = {{"General", "General"}, {"Task.TaskConfig", "TaskConfig"}, {"K537_Game.GameGeneral", "GameGeneral"}, {"A.B.C", "B"}};
  for (const auto& c : cases) EXPECT_EQ(ConfigManager::ShortName(c.full), c.shortName);
}

}  // namespace
