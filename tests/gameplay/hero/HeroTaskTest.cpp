/*
 * Drives the hero's task state machine in a small hand-built world and checks what pads, the trash
 * can and trigger contacts do to the bag, the wallet and the forms. The fixture registers its
 * services and makes the pools first, then builds the level and the can, and has the hero model
 * make its body last. Tests change the scene or the model, step frames and read the result. A tool
 * change swaps the body, so a body pointer must be looked up again after it.
 */
#include <gtest/gtest.h>

#include "core/IFormService.h"
#include "gameplay/GameplayFixture.h"
#include "gameplay/character/Tags.h"
#include "gameplay/common/GuideGate.h"
#include "gameplay/hero/HumTaskFsmSystem.h"
#include "gameplay/hero/HumanComponent.h"
#include "gameplay/hero/WorkerPrefabConfig.h"
#include "gameplay/house/EmployHouseComponent.h"
#include "gameplay/house/OpenUIComponent.h"
#include "gameplay/level/LevelComponent.h"
#include "gameplay/level/WalkGroundComponent.h"
#include "gameplay/scene/ModelScene.h"
#include "gameplay/trashcan/TrashCanComponent.h"
#include "gameplay/trashcan/TrashConfig.h"
#include "platform/ui.h"
#include "support/log_capture.h"

namespace {

using namespace K537_Game;

// Stands in for the UI: it keeps the name of every form asked for, in order, but the arguments of
// the latest call only.
class RecordingForms : public IFormService {
 public:
  void ShowForm(std::string_view name, std::vector<std::any> args) override {
    shown.emplace_back(name);
    lastArgs = std::move(args);
  }
  void CloseAllForm() override {}
  std::vector<std::string> shown;
  std::vector<std::any> lastArgs;
};

// World 1 with a patch of open ground around the origin, a pad patch at x = 10 and the world's trash
// can from its pool; the hero is made by its model, as the boot makes it.
class HeroTaskTest : public GameplayFixture {
 protected:
  HeroTaskTest() {
    IModelScene::Register(&ModelScene::Instance());
    IFormService::Register(&forms);
    // Both pools are filled before the can is taken from one of them and the hero's body is made.
    ConfigManager::GetConfig<WorkerPrefabConfig>()->InitPool();
    ConfigManager::GetConfig<TrashConfig>()->InitPool();

    engine::Node* levelNode = scene.CreateNode("World1");
    levelNode->SetActive(false);  // designer fields first, then the level wakes and numbers its patches
    level = levelNode->AddComponent<LevelComponent>();
    level->WorldID = 1;
    Patch(levelNode, "Ground", {0, -0.05f, 0}, UnlockType::None);
    pad = Patch(levelNode, "Pad", {10, -0.05f, 0}, UnlockType::UnlockHire);
    levelNode->SetActive(true);

    can = ConfigManager::GetConfig<TrashConfig>()->GetNode(1, 1, levelNode);
    // The can works on world 1's own trash-can house, so a test can read the price per piece from
    // that same model.
    can->LoadData(&World(1).GetTrashCanHouse());
    can->node()->SetPosition({0, 0, 5});  // out of the way until a test puts it ahead of the hero

    Hero().LoadComponent(nullptr);
    // The model makes the body in the scene, so it is found there. This points to the first body
    // only.
    hero = scene.FindComponent<HumanComponent>();
  }
  // The forms object dies with the fixture, and a gate set by one test would still answer in the
  // next, so both registrations are cleared.
  ~HeroTaskTest() override {
    IFormService::Register(nullptr);
    GuideGate::Register(nullptr);
  }

  // The box is 0.1 high and sits at y = -0.05, so its top is at y = 0, where the hero walks. At 4
  // units wide, the ground covers x from -2 to 2 and the pad 8 to 12, so they never overlap.
  WalkGroundComponent* Patch(engine::Node* parent, const char* name, glm::vec3 at, UnlockType type) {
    engine::Node* n = scene.CreateNode(name, parent);
    n->SetTag(std::string(TagName(Tags::Ground)));
    n->SetLocalPosition(at);
    n->AddComponent<engine::BoxCollider>()->size = {4, 0.1f, 4};
    auto* patch = n->AddComponent<WalkGroundComponent>();
    patch->unlockType = type;
    return patch;
  }
  HumanCollectState TaskState() const { return hero->TaskFsm()->Id(); }
  void FillBag(int pieces) {
    for (int i = 0; i < pieces; ++i) Hero().GetRubbish(1);
  }

  RecordingForms forms;
  LevelComponent* level = nullptr;
  WalkGroundComponent* pad = nullptr;
  TrashCanComponent* can = nullptr;
  HumanComponent* hero = nullptr;
};

// Every body is returned before the next is taken. The tool with ID 3 has the narrow fan, 10
// against 45 for the others.
TEST_F(HeroTaskTest, EachToolWearsItsOwnBodyAndFan) {
  struct Case {
    int itemID;
    int fan;
  };
  for (Case c : {Case{0, 45}, Case{1, 45}, Case{2, 45}, Case{3, 10}}) {
    engine::Node* body = ModelScene::Instance().TakeHero(c.itemID);
    ASSERT_NE(body, nullptr) << c.itemID;
    auto* human = body->GetComponent<HumanComponent>();
    EXPECT_EQ(human->ConfigInfo()->ItemID, c.itemID);
    EXPECT_EQ(human->Move_Deviation_Angle(), c.fan) << c.itemID;
    ModelScene::Instance().ReturnHero(body);
  }
  EXPECT_EQ(ModelScene::Instance().HeroToolTime(2), 300.0f);
  // Capture starts only now, so the "9" in the log can come only from the two lookups of the
  // unknown tool.
  LogCapture logs;
  EXPECT_EQ(ModelScene::Instance().TakeHero(9), nullptr);
  EXPECT_FALSE(ModelScene::Instance().HeroToolTime(9).has_value());
  EXPECT_TRUE(logs.Contains("9"));
}

// The model changes first and the body follows on a later frame, both when the tool is taken and
// when its time runs out.
TEST_F(HeroTaskTest, ARentedToolChangesTheBodyAndItsEndBringsTheOldOneBackWhereTheHeroStood) {
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->ConfigInfo()->ItemID, 0);
  Hero().ChangeItem(3);
  Frames(1);  // the old body notices and asks for the new one
  auto* cart = scene.FindComponent<HumanComponent>();
  ASSERT_NE(cart, hero);
  EXPECT_EQ(cart->ConfigInfo()->ItemID, 3);
  Frames(1);  // the new body's first frame
  EXPECT_EQ(cart->TimeText(), "00:05:00");

  // A spot away from the origin, so a new body that ignored the old one's place would show.
  cart->node()->SetPosition({1, 0, -1});
  // The label showed five minutes, 300 seconds, so 301 is just past the end.
  Advance(301);
  Frames(1);
  auto* plain = scene.FindComponent<HumanComponent>();
  EXPECT_EQ(plain->ConfigInfo()->ItemID, 0);
  EXPECT_EQ(plain->node()->position(), glm::vec3(1, 0, -1));
  EXPECT_EQ(scene.FindComponents<HumanComponent>().size(), 1u);
}

TEST_F(HeroTaskTest, FacingTheCanUnloadsOnePieceATenthOfASecondAndTurningAwayCollectsAgain) {
  struct Case {
    double dt;
    int frames;
    int released;
  };
  // 0.05 s: a piece every second frame; 0.25 s: one a frame, the backlog carried over.
  for (Case c : {Case{0.05, 4, 2}, Case{0.25, 3, 3}}) {
    // Five pieces are more than either case releases, so time sets the count, not an empty bag. At
    // 0.05 s, four frames make 0.2 s and two pieces. At 0.25 s, three frames make 0.75 s, enough
    // for seven, yet only three go.
    FillBag(5);
    can->node()->SetPosition({0, 0, 1});
    const double before = Wallet().Gold();
    Frames(1, c.dt);  // the probe sees the can; this frame's update is the state's first
    EXPECT_EQ(TaskState(), HumanCollectState::TaskOutRubbish);
    // Counted after the entry frame, so a piece released in that frame would not disturb the
    // timing. The gold check instead covers everything since the bag was filled.
    const int start = Hero().BagRubbishCount();
    Frames(c.frames, c.dt);
    EXPECT_EQ(start - Hero().BagRubbishCount(), c.released) << c.dt;
    EXPECT_DOUBLE_EQ(Wallet().Gold() - before,
                     (5 - Hero().BagRubbishCount()) * World(1).GetTrashCanHouse().GetConvertGold());

    can->node()->SetPosition({0, 0, 5});
    Frames(1, c.dt);
    EXPECT_EQ(TaskState(), HumanCollectState::Collecting);
    int id = 0;
    // Empties the bag, since the gold sum of the next case counts from exactly five pieces.
    while (Hero().ConvertRubbish(id)) {
    }
  }
}

TEST_F(HeroTaskTest, AnEmptyBagAtTheCanReleasesNothing) {
  can->node()->SetPosition({0, 0, 1});
  const double before = Wallet().Gold();
  // Ten frames are about 0.17 s, longer than the tenth of a second a piece takes, so a release
  // would have been due.
  Frames(10);
  EXPECT_EQ(TaskState(), HumanCollectState::TaskOutRubbish);
  EXPECT_EQ(Wallet().Gold(), before);
}

TEST_F(HeroTaskTest, APadTakesGoldFromOneWholeCoinAndTheTutorialHoldsBackAllButTheEmployHouse) {
  struct Case {
    UnlockType type;
    double gold;
    bool tutorial;
    bool pays;
  };
  const Case cases[] = {
      {UnlockType::UnlockHire, 0, false, false},   {UnlockType::UnlockHire, 1, false, true},
      {UnlockType::UnlockHire, 50, true, true},    {UnlockType::UnlockTrash, 50, true, false},
      {UnlockType::UnlockItem, 50, true, false},   {UnlockType::UnlockWorld, 50, true, false},
      {UnlockType::UnlockTrash, 50, false, true},  {UnlockType::UnlockWorld, 50, false, true},
  };
  hero->node()->SetPosition({10, 0, 0});
  for (const Case& c : cases) {
    pad->unlockType = c.type;
    // The flag is copied into the callback, which answers whether the tutorial is over, so true in
    // the table means the gate is closed.
    GuideGate::Register([tutorial = c.tutorial] { return !tutorial; });
    SetGold(c.gold);
    Frames(2);
    EXPECT_EQ(Wallet().Gold() < c.gold, c.pays) << engine::EnumName(c.type) << " " << c.gold;
    // An empty wallet ends the payment, so each case starts from Collecting although the hero
    // never leaves the pad.
    SetGold(0);
    Frames(1);
    EXPECT_EQ(TaskState(), HumanCollectState::Collecting);
  }
}

TEST_F(HeroTaskTest, AFullPadIsPaidInAboutOneSecond) {
  EmployHouse& house = World(1).GetEmployHouse();
  const double cost = house.GetUnlockCost();
  hero->node()->SetPosition({10, 0, 0});
  SetGold(cost * 10);
  // 62 frames are just over a second. The wallet must lose the cost exactly once: with a cost of
  // 25, it goes from 250 to 225.
  Frames(62);
  EXPECT_TRUE(house.IsUnlock());
  EXPECT_DOUBLE_EQ(Wallet().Gold(), cost * 9);
}

TEST_F(HeroTaskTest, RubbishTouchedWithAFullBagFlashesTheCountRedTwiceAndIsLeft) {
  // The count is on screen, on the label over the hero's head.
  auto* label = hero->bagCapacity ? hero->bagCapacity->GetComponent<engine::Text>() : nullptr;
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "0/" + std::to_string(Hero().BagCapacity()));
  FillBag(Hero().BagCapacity());
  engine::Node* piece = scene.CreateNode("Piece");
  piece->SetTag(std::string(TagName(Tags::Rubbish)));
  auto* collider = piece->AddComponent<engine::BoxCollider>();
  // Read before the touch, as the flashes must end on this same colour.
  const glm::vec4 rest = hero->CapacityColor();
  hero->TaskFsm()->OnTriggerEnter(*collider);
  Frames(6);  // 0.1 s: red
  // Red minus green tells red from white, where the difference is 0.
  EXPECT_GT(hero->CapacityColor().r - hero->CapacityColor().g, 0.9f);
  Frames(6);
  Frames(6);  // the second flash is red again
  EXPECT_GT(hero->CapacityColor().r - hero->CapacityColor().g, 0.9f);
  // Thirty frames, half a second, have passed since the touch, and both flashes are over.
  Frames(12);
  EXPECT_EQ(hero->CapacityColor(), rest);
  EXPECT_EQ(Hero().BagRubbishCount(), Hero().BagCapacity());
}

TEST_F(HeroTaskTest, AnOpenUIAreaOpensItsHousePanelEveryTimeWhateverTheTask) {
  engine::Node* houseNode = scene.CreateNode("EmployHouse");
  auto* house = houseNode->AddComponent<EmployHouseComponent>();
  house->LoadData(&World(1).GetEmployHouse());
  engine::Node* area = scene.CreateNode("OpenUI", houseNode);
  area->SetPosition({-20, 0, -20});  // the contacts below are handed over by the test, not by physics
  area->SetTag(std::string(TagName(Tags::OpenUI)));
  auto* collider = area->AddComponent<engine::BoxCollider>();
  area->AddComponent<OpenUIComponent>()->openUIType = OpenUIType::Employ;

  hero->TaskFsm()->OnTriggerEnter(*collider);
  // Puts the hero into the unloading state, so the second contact arrives in another task than the
  // first.
  can->node()->SetPosition({0, 0, 1});
  Frames(1);
  ASSERT_EQ(TaskState(), HumanCollectState::TaskOutRubbish);
  hero->TaskFsm()->OnTriggerEnter(*collider);
  EXPECT_EQ(forms.shown, (std::vector<std::string>{"UIHireWork", "UIHireWork"}));
  ASSERT_EQ(forms.lastArgs.size(), 1u);
  // The cast needs the exact pointer type that was passed, and it throws on any other.
  EXPECT_EQ(std::any_cast<EmployHouse*>(forms.lastArgs[0]), &World(1).GetEmployHouse());
}

}  // namespace
