/*
 * Writes small JSON templates into a temporary folder, points Resources at it and checks what the
 * loader builds or logs. Mover is registered under the name the JSON uses, and the loader fills it
 * through its Fields method. SetUp creates the folder and sets the root before a test loads
 * anything; TearDown deletes the folder. Loaded templates are cached by path, so a test that
 * rewrites a file must clear the cache before it loads that path again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/resources.h"
#include "support/log_capture.h"

using namespace engine;

namespace {

class Mover : public Component {
  TIDY_COMPONENT("test.Mover")
 public:
  enum class Mode { Walk, Run };
  float speed = 1;
  int count = 0;
  glm::vec4 colour{1};
  Node* bag = nullptr;
  Mover* leader = nullptr;
  std::vector<Node*> points;
  // The names given here are the JSON keys, and the loader quotes them in its errors (field
  // "speed"), so renaming one breaks both the templates and the expected messages.
  void Fields(FieldVisitor& v) override {
    v.Field("speed", speed);
    v.Field("count", count);
    v.Field("colour", colour);
    v.Field("bag", bag);
    v.Field("leader", leader);
    v.Field("points", points);
  }
};
TIDY_REGISTER_COMPONENT(Mover)

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of one another's folder. Tests
    // within one process share the name in turn.
    dir = std::filesystem::temp_directory_path() / ("tidy_templates_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Prefabs");
    Resources::SetRoot(dir.string());
  }
  void TearDown() override {
    Resources::SetRoot("");
    std::filesystem::remove_all(dir);
  }
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the next load. The parent folder must already exist: SetUp makes Prefabs.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
  std::filesystem::path dir;
};

TEST_F(TemplateTest, LoadsNodesComponentsAndReferences) {
  // Node references are paths walked down from the root, which holds the component here. In
  // ":test.Mover" no path stands before the colon, so it means the component on that same node,
  // and leader ends up pointing at its own Mover.
  Write("Prefabs/Worker.json", R"({
    "name": "Worker", "tag": "Worker", "position": [1, 2, 3], "scale": 2,
    "components": [ { "type": "test.Mover", "speed": 2.5, "colour": "#ff8000", "bag": "Model/Bag",
                      "leader": ":test.Mover", "points": ["Model", "Model/Bag"] } ],
    "children": [ { "name": "Model", "children": [ { "name": "Bag", "active": false } ] } ]
  })");
  const Node* t = Resources::LoadTemplate("Prefabs/Worker");
  ASSERT_NE(t, nullptr);
  auto* m = t->GetComponent<Mover>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(t->tag(), "Worker");
  EXPECT_EQ(t->localScale(), glm::vec3(2));
  EXPECT_FLOAT_EQ(m->speed, 2.5f);
  // Hex 80 is 128, so green is 128/255, about 0.502.
  EXPECT_NEAR(m->colour.g, 128 / 255.0f, 1e-6);
  EXPECT_EQ(m->bag, t->Find("Model/Bag"));
  EXPECT_EQ(m->leader, m);
  EXPECT_EQ(m->points.size(), 2u);
  EXPECT_FALSE(t->Find("Model/Bag")->activeSelf());
  EXPECT_EQ(Resources::LoadTemplate("Prefabs/Worker"), t) << "cached";
}

TEST_F(TemplateTest, TemplatesExtendTemplates) {
  Write("Prefabs/Base.json", R"({ "name": "Base", "components": [ { "type": "test.Mover", "speed": 3, "bag": "Bag" } ],
                                  "children": [ { "name": "Bag" } ] })");
  // With "override" the entry refines the inherited Mover instead of adding a second one: speed
  // stays 3 from the base, count becomes 7.
  Write("Prefabs/Fast.json", R"({ "template": "Prefabs/Base", "name": "Fast",
                                  "components": [ { "type": "test.Mover", "override": true, "count": 7 } ] })");
  const Node* t = Resources::LoadTemplate("Prefabs/Fast");
  ASSERT_NE(t, nullptr);
  auto* m = t->GetComponent<Mover>();
  EXPECT_EQ(t->name(), "Fast");
  EXPECT_EQ(t->GetComponents<Mover>().size(), 1u);
  EXPECT_FLOAT_EQ(m->speed, 3);
  EXPECT_EQ(m->count, 7);
  EXPECT_EQ(m->bag, t->Find("Bag")) << "a base template's reference points into the derived copy";

  // Siblings written in one file stay separate even with one name; only inherited ones are refined.
  Write("Prefabs/Rows.json", R"({ "template": "Prefabs/Base",
                                  "children": [ { "name": "Bag", "tag": "Refined" }, { "name": "row" }, { "name": "row" } ] })");
  // The inherited Bag is merged with the Bag written here and the two rows are both added: 1 + 2 =
  // 3 children.
  const Node* rows = Resources::LoadTemplate("Prefabs/Rows");
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->childCount(), 3u);
  EXPECT_EQ(rows->Find("Bag")->tag(), "Refined");
}

TEST_F(TemplateTest, BadInputIsNamedAndSurvived) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {R"({ "components": [ { "type": "NoSuchThing" } ] })", "unknown component type 'NoSuchThing'"},
      {R"({ "components": [ { "type": "test.Mover", "speed": "fast" } ] })", "components[0](test.Mover), field \"speed\": expected a number"},
      {R"({ "components": [ { "type": "test.Mover", "bag": "Nope" } ] })", "no node at path 'Nope'"},
      {R"({ "position": [1, 2] })", "root.position"},
      {R"({ "components": [ { "type": "test.Mover", "colour": "#12zz56" } ] })", "field \"colour\": expected [r, g, b]"},
      {R"({ "template": "Prefabs/Bad" })", "includes itself"},
      {R"({ "name": 1, )", "is not valid JSON"},
      {R"({ "position": [1e99999, 0, 0] })", "is not valid JSON"},  // the parser throws on this one
      // These two threw a type error out of the loader and aborted the game.
      {R"({ "components": [ { "type": "test.Mover", "override": "true" } ] })",
       "components[0].override: expected true or false, found \"true\"; using false"},
      {R"({ "components": [ { "type": "test.Mover", "enabled": 0 } ] })", "components[0].enabled: expected true or false"},
      {"", "is not valid JSON"},
  };
  for (auto& c : cases) {
    Write("Prefabs/Bad.json", c.text);
    // The cases share one path, so a template cached by an earlier case could be returned without
    // the new text being read.
    Resources::ClearCache();
    // A new capture for each case, so that an earlier case's error cannot satisfy this one.
    LogCapture logs;
    Resources::LoadTemplate("Prefabs/Bad");
    EXPECT_TRUE(logs.Contains(log::Level::Error, c.expected)) << c.text;
    EXPECT_TRUE(logs.Contains("Bad.json")) << "the line names the file: " << c.text;
  }
  LogCapture logs;
  EXPECT_EQ(Resources::LoadTemplate("Prefabs/Missing"), nullptr);
  EXPECT_TRUE(logs.Contains(log::Level::Error, "missing file"));

  // A huge file (400,000 rows of rubbish) took seconds and gigabytes to refuse, without a word.
  {
    // The enclosing block ends the stream's life, so the whole file is written before it is
    // loaded.
    std::ofstream huge(dir / "Prefabs" / "Huge.json");
    huge << "{\"children\": [";
    // A row is 19 characters plus a comma, so 100,000 rows make about 2,000,000 bytes; divided by
    // 1,048,576 that is the 1.9 MB in the expected message.
    for (int i = 0; i < 100000; ++i) huge << (i ? "," : "") << "{\"name\": \"rubbish\"}";
    huge << "]}";
  }
  // Drops the missing-file error above, which would spoil the count of exactly one.
  logs.Clear();
  EXPECT_EQ(Resources::LoadTemplate("Prefabs/Huge"), nullptr);
  EXPECT_EQ(logs.Count(log::Level::Error), 1);
  EXPECT_TRUE(logs.Contains(log::Level::Error, "Huge.json is 1.9 MB, more than the 1 MB a text asset may hold; refused"));
}

TEST_F(TemplateTest, PathsThatLeaveTheAssetFolderAreRefused) {
  LogCapture logs;
  EXPECT_FALSE(Resources::FilePath("../etc/passwd"));
  EXPECT_FALSE(Resources::FilePath("/etc/passwd"));
  // Worker.json has not been written yet: FilePath judges where a path leads, not whether a file
  // is there.
  EXPECT_TRUE(Resources::FilePath("Prefabs/Worker", ".json"));
  EXPECT_EQ(logs.Count(log::Level::Error), 2);

  // A link in the asset folder that points out of it was followed.
  const std::filesystem::path outside = dir.string() + "_outside";
  // This folder's name begins with the asset folder's full path, so a check that merely compared
  // the start of the strings would take it for a place inside.
  std::filesystem::create_directories(outside);
  std::ofstream(outside / "secret.json") << R"({"name": "Secret"})";
  std::filesystem::create_symlink(outside / "secret.json", dir / "Prefabs" / "Linked.json");
  std::filesystem::create_symlink(outside, dir / "Away");
  std::filesystem::create_symlink(dir / "Prefabs", dir / "Inside");
  Write("Prefabs/Worker.json", R"({"name": "Worker"})");
  logs.Clear();
  EXPECT_FALSE(Resources::FilePath("Prefabs/Linked", ".json"));
  // Here the link is a folder in the middle of the path and the last part is an ordinary file, so
  // looking at the last part alone would miss it.
  EXPECT_FALSE(Resources::FilePath("Away/secret", ".json"));
  EXPECT_EQ(Resources::LoadTemplate("Prefabs/Linked"), nullptr);
  EXPECT_TRUE(Resources::FilePath("Inside/Worker", ".json"));  // a link that stays inside is fine
  EXPECT_TRUE(logs.Contains(log::Level::Error, "a link leads out of the asset folder"));
  // It lies beside the asset folder, not in it, so TearDown does not remove it.
  std::filesystem::remove_all(outside);
}

}  // namespace
