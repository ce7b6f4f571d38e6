// Levels keep their open ground stocked with rubbish on the patches that are eligible now.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "gameplay/GameplayFixture.h"
#include "gameplay/TestCarrier.h"
#include "gameplay/level/LevelComponent.h"
#include "gameplay/level/WalkGroundComponent.h"
#include "gameplay/rubbish/RubbishComponent.h"
#include "gameplay/rubbish/RubbishConfig.h"
#include "platform/navigation.h"
#include "platform/resources.h"
#include "support/log_capture.h"

using namespace K537_Game;

namespace {

// One patch of every kind, plus one the designer barred and one that is switched off.
const char* kLevel = R"({
  "name": "Level",
  "components": [ { "type": "LevelComponent", "WorldID": 1, "UI": "UI", "baseNode": "Base", "TrashCanBirth": "Base/Can" } ],
  "children": [
    { "name": "Base", "children": [
      { "name": "Plain", "tag": "Ground", "components": [ { "type": "WalkGroundComponent" }, { "type": "BoxCollider", "size": [3, 0.1, 3] },
                                                          { "type": "NavMeshModifier", "area": "Walkable" } ] },
      { "name": "PadWorld", "position": [3, 0, 0], "components": [ { "type": "WalkGroundComponent", "unlockType": "UnlockWorld" } ] },
      { "name": "PadHire", "position": [6, 0, 0], "components": [ { "type": "WalkGroundComponent", "unlockType": "UnlockHire" } ] },
      { "name": "PadTrash", "position": [9, 0, 0], "components": [ { "type": "WalkGroundComponent", "unlockType": "UnlockTrash" } ] },
      { "name": "PadItem", "position": [12, 0, 0], "components": [ { "type": "WalkGroundComponent", "unlockType": "UnlockItem" } ] },
      { "name": "Barred", "components": [ { "type": "WalkGroundComponent", "CanCreateRubbish": false } ] },
      { "name": "Off", "active": false, "components": [ { "type": "WalkGroundComponent" } ] },
      { "name": "Can" } ] },
    { "name": "UI" } ]
})";

// Each test makes its levels from the layout above and compares the patch list and the rubbish on
// the ground with the state of the world models.
class LevelComponentTest : public GameplayFixture {
 protected:
  // The refill draws its pieces from these pools, so they must exist before a level's first frame.
  LevelComponentTest() { ConfigManager::GetConfig<RubbishConfig>()->InitPool(); }

  // A level of that world in the scene, bound to its model the way the world binds it.
  LevelComponent* MakeLevel(int worldID, const glm::vec3& at = glm::vec3(0.0f)) {
    nlohmann::json j = nlohmann::json::parse(kLevel);
    // The ID is written into the layout before the level is built, so the component never exists
    // with the wrong world.
    j["components"][0]["WorldID"] = worldID;
    // The fixture owns the template, which keeps it alive through the whole test body.
    templates.push_back(engine::Resources::BuildTemplate(j, "test level"));
    engine::Node* node = scene.Instantiate(*templates.back());
    node->SetPosition(at);
    auto* level = node->GetComponent<LevelComponent>();
    level->LoadData(WorldManager::Instance().GetWorldInfoByID(worldID));
    level->InitData({});
    return level;
  }
  // Names in the list's own order, so the comparisons below check the order as well as the
  // content.
  static std::vector<std::string> Eligible(const LevelComponent* level) {
    std::vector<std::string> names;
    for (const WalkGroundComponent* patch : level->walkGroundList) names.push_back(patch->node()->name());
    return names;
  }
  // The ID must belong to a known world, as the lookup's result is used directly.
  WorldInfo& World(int id) { return *WorldManager::Instance().GetWorldInfoByID(id); }

  std::vector<std::unique_ptr<engine::Node>> templates;
};

// Stocking happens in the frame update, not in InitData: the list is empty before the first frame
// and holds 100 after it.
TEST_F(LevelComponentTest, AnOpenWorldHoldsAHundredPiecesAndReplacesACollectedOneNextFrame) {
  LevelComponent* level = MakeLevel(1);
  EXPECT_TRUE(level->rubbishComponentList.empty());
  Frames(1);
  ASSERT_EQ(level->rubbishComponentList.size(), 100u);
  for (RubbishComponent* piece : level->rubbishComponentList) {
    const glm::vec3 p = piece->node()->localPosition();
    EXPECT_EQ(p.y, 0.0f);
    // The position is local to the patch, so this is the distance from the patch's centre. The
    // small margin allows for rounding.
    EXPECT_LE(glm::length(glm::vec2(p.x, p.z)), WalkGroundComponent::kMaxRadius + 1e-5f);
    ASSERT_EQ(piece->node()->parent()->name(), "Plain");  // the only eligible patch of a fresh world 1
    EXPECT_TRUE(piece->Collider()->enabled());
  }
  RubbishComponent* taken = level->rubbishComponentList[40];
  level->CollectRubbish(taken);
  level->CollectRubbish(taken);  // a second report of the same piece changes nothing
  EXPECT_EQ(level->rubbishComponentList.size(), 99u);
  Frames(1);
  EXPECT_EQ(level->rubbishComponentList.size(), 100u);
  // More frames must not push the count past 100.
  Frames(3);
  EXPECT_EQ(level->rubbishComponentList.size(), 100u);
}

// A carrier standing off its world's ground (a border, a mat, the next world) still takes the piece
// off the list of the world it lay in; a piece left there would keep that world from spawning one
// in its place, and enough of them would leave it bare for good.
TEST_F(LevelComponentTest, APieceTakenFromOffTheGroundLeavesItsOwnWorldsList) {
  LevelComponent* level = MakeLevel(1);
  Frames(1);
  ASSERT_EQ(level->rubbishComponentList.size(), 100u);
  TestCarrier* carrier = TestCarrier::Make(scene, {50, 0, 50}, WorldManager::Instance().ClientCharacter());
  ASSERT_EQ(carrier->GetLevelComponent(), nullptr);  // no patch under it
  RubbishComponent* piece = level->rubbishComponentList[7];
  carrier->GetRubbish(piece);
  ASSERT_EQ(carrier->Data()->BagRubbishCount(), 1);
  EXPECT_EQ(std::count(level->rubbishComponentList.begin(), level->rubbishComponentList.end(), piece), 0);
  Frames(1);
  EXPECT_EQ(level->rubbishComponentList.size(), 100u);
}

TEST_F(LevelComponentTest, ALockedWorldHidesItsContentShowsItsPadAndStocksOnceOpened) {
  // Nothing bakes this surface here, so any data it holds later comes from the unlock.
  auto* surface = scene.CreateNode("NavMesh")->AddComponent<engine::NavMeshSurface>();
  LevelComponent* level = MakeLevel(2);
  LogCapture logs;
  Frames(2);
  EXPECT_FALSE(level->baseNode->activeSelf());
  EXPECT_TRUE(level->UI->activeSelf());
  EXPECT_TRUE(level->rubbishComponentList.empty());

  // The content and the mesh change within this call, while the pad and the rubbish are checked
  // after a frame.
  World(2).StartUnlock();
  EXPECT_TRUE(level->baseNode->activeSelf());
  EXPECT_TRUE(surface->hasData());  // rebuilt around the ground that just appeared
  Frames(1);
  EXPECT_FALSE(level->UI->activeSelf());
  EXPECT_EQ(level->rubbishComponentList.size(), 100u);
  // Here level is the log line's severity and hides the pointer of the same name.
  for (const auto& [level, line] : logs.lines()) EXPECT_NE(level, engine::log::Level::Error) << line;
}

TEST_F(LevelComponentTest, PatchesBecomeEligibleWithWhatTheirUnlockTypeNames) {
  World(3).StartUnlock();  // a locked world's patches are switched off with its content
  LevelComponent* first = MakeLevel(1);
  // Set 60 units away, so the two levels do not overlap.
  LevelComponent* last = MakeLevel(3, {60, 0, 0});
  using Names = std::vector<std::string>;
  // Barred and Off carry no unlock type but are still left out, one by its own flag and one for
  // being inactive. The four pads wait for their unlocks.
  EXPECT_EQ(Eligible(first), (Names{"Plain"}));
  EXPECT_EQ(Eligible(last), (Names{"Plain", "PadWorld"}));  // no world after the last one

  // The steps build on each other, as nothing is locked again in between. World 3's trash-can
  // house must leave the first level's list as it was.
  struct Step {
    const char* what;
    std::function<void()> unlock;
    Names firstWorld;
  } steps[] = {
      {"employ house", [&] { World(1).GetEmployHouse().StartUnlock(); }, {"Plain", "PadHire"}},
      {"another world's trash-can house", [&] { World(3).GetTrashCanHouse().StartUnlock(); }, {"Plain", "PadHire"}},
      {"trash-can house", [&] { World(1).GetTrashCanHouse().StartUnlock(); }, {"Plain", "PadHire", "PadTrash"}},
      {"item house", [&] { World(1).GetItemHouse().StartUnlock(); }, {"Plain", "PadHire", "PadTrash", "PadItem"}},
      {"next world", [&] { World(2).StartUnlock(); }, {"Plain", "PadWorld", "PadHire", "PadTrash", "PadItem"}},
  };
  for (const Step& step : steps) {
    // No frame runs before the check, so the list must be recomputed within the unlock. PadWorld
    // opens last yet comes second, because the list follows the order of the tree.
    step.unlock();
    EXPECT_EQ(Eligible(first), step.firstWorld) << step.what;
  }
  // Of world 3's own houses only the trash-can house opened.
  EXPECT_EQ(Eligible(last), (Names{"Plain", "PadWorld", "PadTrash"}));
}

TEST_F(LevelComponentTest, AnyHouseOpeningRecomputesEveryLevel) {
  LevelComponent* first = MakeLevel(1);
  first->node()->Find("Base/Plain")->SetActive(false);  // no event of its own
  // The list still holds the patch that was just switched off, since eligibility is not recomputed
  // by that alone.
  EXPECT_EQ(first->walkGroundList.size(), 1u);
  // This house unlocks no patch of world 1, yet its opening makes the first level drop the
  // inactive one.
  World(3).GetItemHouse().StartUnlock();
  EXPECT_TRUE(first->walkGroundList.empty());
  Frames(1);
  EXPECT_TRUE(first->rubbishComponentList.empty());  // nothing eligible: nothing spawned, no error
}

TEST_F(LevelComponentTest, WithoutAnyPoolTheRefillStopsForTheFrame) {
  // Must come before MakeLevel, as it throws away the pools made by the constructor.
  Restart();  // a fresh table whose pools were never made
  LogCapture logs;
  LevelComponent* level = MakeLevel(1);
  // Two frames, so an error logged on every refill would be counted twice.
  Frames(2);
  EXPECT_TRUE(level->rubbishComponentList.empty());
  EXPECT_EQ(level->GetRandomRubbish(), nullptr);
  EXPECT_EQ(logs.Count(engine::log::Level::Error), 1) << "one line, not one per frame";
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "no rubbish pool"));
}

TEST_F(LevelComponentTest, GetRandomRubbishDrawsFromTheGround) {
  LevelComponent* level = MakeLevel(1);
  // With no rubbish on the ground yet, the draw gives null.
  EXPECT_EQ(level->GetRandomRubbish(), nullptr);
  Frames(1);
  // Repeated draws may return the same piece. Each one only has to be in the level's list.
  for (int i = 0; i < 20; ++i) {
    RubbishComponent* piece = level->GetRandomRubbish();
    ASSERT_NE(piece, nullptr);
    EXPECT_NE(std::find(level->rubbishComponentList.begin(), level->rubbishComponentList.end(), piece),
              level->rubbishComponentList.end());
  }
}

}  // namespace
