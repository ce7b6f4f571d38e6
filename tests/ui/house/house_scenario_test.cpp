// Played through the booted town: the stick walks the hero onto the mat of the open employ house,
// its panel opens, John is hired there, and once the confirmation is closed John walks the town.
#include <gtest/gtest.h>

#include "core/events/EventManager.h"
#include "gameplay/hero/HumanComponent.h"
#include "gameplay/house/EmployHouseComponent.h"
#include "gameplay/house/OpenUIComponent.h"
#include "gameplay/worker/HireWorkComponent.h"
#include "platform/input.h"
#include "ui/house/HousePanelFixture.h"
#include "ui/house/UIHireWork.h"
#include "ui/house/UIUnlockWork.h"

using namespace K537_Game;

namespace {

class HouseScenarioTest : public HousePanelFixture {
 protected:
  HumanComponent* Hero() const { return game.scene().FindComponent<HumanComponent>(); }
  void SteerTowards(const glm::vec3& target) {
    const glm::vec3 d = target - Hero()->node()->position();
    glm::vec2 stick(d.x, d.z);
    if (glm::length(stick) > 1e-4f) stick = glm::normalize(stick);
    EventManager::Instance().EmitEvent(EventEnum::Character_Move, stick);
    game.Frame();
  }
  engine::Node* OpenEmployHouseMat() {
    EmployHouse& house = World(1).GetEmployHouse();
    house.StartUnlock();
    game.Frames(5);  // the building goes up and the ground is walkable around it again
    for (EmployHouseComponent* c : game.scene().FindComponents<EmployHouseComponent>(true))
      if (c->Data() == &house)
        if (auto* area = c->node()->GetComponentInChildren<OpenUIComponent>(true)) return area->node();
    return nullptr;
  }
  bool WalkOnto(engine::Node* mat) {
    for (int frame = 0; frame < 60 * 20 && !Showing<UIHireWork>(); ++frame) SteerTowards(mat->position());
    EventManager::Instance().EmitEvent(EventEnum::Character_Move, glm::vec2(0.0f));
    return Showing<UIHireWork>();
  }
  void Key(engine::KeyCode key) {
    engine::Input::InjectKey(key, true);
    engine::Input::BeginFrame();
    game.Frame();
    engine::Input::InjectKey(key, false);
    engine::Input::BeginFrame();
    game.Frame();
  }
};

TEST_F(HouseScenarioTest, EscapeClosesTheHousePanelAndSoDoesLeavingTheMat) {
  engine::Node* mat = OpenEmployHouseMat();
  ASSERT_NE(mat, nullptr);
  ASSERT_TRUE(WalkOnto(mat)) << "the hero never reached the mat";
  Key(engine::KeyCode::Escape);
  Settle();
  EXPECT_FALSE(Showing<UIHireWork>());

  // Off the mat and back: the panel opens again.
  const glm::vec3 away = Hero()->node()->position() + (Hero()->node()->position() - mat->position()) * 3.0f;
  for (int i = 0; i < 60; ++i) SteerTowards(away);
  ASSERT_TRUE(WalkOnto(mat));
  // Carried off the mat with the panel still up (steering that does not come from the player's
  // hand, which the panel holds), the hero takes the panel with it.
  for (int i = 0; i < 60 && Showing<UIHireWork>(); ++i) SteerTowards(away);
  EventManager::Instance().EmitEvent(EventEnum::Character_Move, glm::vec2(0.0f));
  EXPECT_FALSE(Showing<UIHireWork>());
}

TEST_F(HouseScenarioTest, WalkingOntoTheEmployHouseMatOpensItsPanelWhereAWorkerIsHiredAndItComesBack) {
  EmployHouse& house = World(1).GetEmployHouse();
  house.StartUnlock();
  game.Frames(5);  // the building goes up and the ground is walkable around it again
  engine::Node* mat = nullptr;
  for (EmployHouseComponent* c : game.scene().FindComponents<EmployHouseComponent>(true))
    if (c->Data() == &house)
      if (auto* area = c->node()->GetComponentInChildren<OpenUIComponent>(true)) mat = area->node();
  ASSERT_NE(mat, nullptr);
  ASSERT_NE(Hero(), nullptr);

  for (int frame = 0; frame < 60 * 20 && !Showing<UIHireWork>(); ++frame) SteerTowards(mat->position());
  EventManager::Instance().EmitEvent(EventEnum::Character_Move, glm::vec2(0.0f));
  ASSERT_TRUE(Showing<UIHireWork>()) << "the hero never reached the mat";
  UIHireWork* panel = Forms().GetForm<UIHireWork>(true);
  EXPECT_EQ(panel->House(), &house);

  SetGold(100);
  game.Frame();
  Press(panel->layoutView->Items()[0].component.Get(), "Unlock/btn_unlock");
  EXPECT_DOUBLE_EQ(Wallet().Gold(), 0);
  ASSERT_TRUE(Showing<UIUnlockWork>());
  Press(Forms().GetForm<UIUnlockWork>(true), "panel/btn_ok");
  Settle();
  // The hero still stands on the mat: the house's panel is back for the next hire.
  EXPECT_TRUE(Showing<UIHireWork>());
  HireCharacterInfo* john = house.GetHireCharacterInfoByID(0);
  int bodies = 0;
  for (HireWorkComponent* body : game.scene().FindComponents<HireWorkComponent>(false)) bodies += body->Data() == john;
  EXPECT_EQ(bodies, 1);
}


TEST_F(HouseScenarioTest, ThePanelOpensWhereTheHeroFirstTouchesTheMatAndStaysWhileHeStandsOnIt) {
  // The way a player goes: pay the house on its pad, then walk onto the blue mat in front of its door.
  EmployHouse& house = World(1).GetEmployHouse();
  engine::Node* mat = nullptr;
  engine::Node* pad = nullptr;
  for (EmployHouseComponent* c : game.scene().FindComponents<EmployHouseComponent>(true))
    if (c->Data() == &house) {
      if (auto* area = c->node()->GetComponentInChildren<OpenUIComponent>(true)) mat = area->node();
      pad = c->node()->Find("UI");
    }
  ASSERT_TRUE(mat && pad);
  SetGold(1000);
  for (int frame = 0; frame < 60 * 20 && !house.IsUnlock(); ++frame) SteerTowards(pad->position());
  ASSERT_TRUE(house.IsUnlock()) << "the pad never took the price";
  // The trigger tells of the touch a little before the boxes meet: the panel must not close again
  // at once because the hero's middle is not yet over the mat.
  int shownFor = 0;
  for (int frame = 0; frame < 60 * 8 && shownFor < 30; ++frame) {
    SteerTowards(mat->position());
    shownFor = Showing<UIHireWork>() ? shownFor + 1 : 0;
  }
  EventManager::Instance().EmitEvent(EventEnum::Character_Move, glm::vec2(0.0f));
  EXPECT_EQ(shownFor, 30) << "the panel did not stay open on the mat";
}


// An unlock gets a moment of its own: a toast saying what opened (the sound is the model's), and
// nothing while nothing opens.
TEST_F(HouseScenarioTest, OpeningAHouseOrAnAreaSaysSo) {
  Settle();
  EXPECT_EQ(messages, std::vector<std::string>{});
  World(1).GetItemHouse().StartUnlock();
  World(2).StartUnlock();
  Settle();
  EXPECT_EQ(messages, (std::vector<std::string>{"The item house is open: rent tools on the mat at its door",
                                                "Area 2 is open!"}));
}

}  // namespace
