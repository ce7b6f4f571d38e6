/*
 * Checks what BaseMonBehaviour does for its panels: listeners that follow the node's activity,
 * buttons hooked once the component wakes, and the press count that asks for an interstitial; the
 * button marker and DataMonBehaviour are covered as well. Small panels record what reaches them,
 * and FakeButton takes the place of the toolkit's button. The press count, the asker and the event
 * bus are shared by the whole process, so the fixture clears them after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeButton.h"
#include "core/SingletonRegistry.h"
#include "core/component/AutoAddListenerButton.h"
#include "core/component/BaseMonBehaviour.h"
#include "core/component/DataMonBehaviour.h"
#include "core/events/EventManager.h"
#include "platform/scene.h"
#include "support/log_capture.h"

using engine::log::Level;

namespace {

// Declares its listeners in the constructor, while the node's activity decides whether they are on
// the bus. Both only record, so a missed or doubled event shows in heard or shrinks.
class GoldPanel : public BaseMonBehaviour {
  TIDY_COMPONENT("GoldPanel")
  TIDY_TYPE_NAME("K537_Game.GoldPanel")

 public:
  GoldPanel() {
    RegEvent(EventEnum::GetGold, [this](double gold) { heard.push_back(gold); });
    RegEvent(EventEnum::ShrinkScreen, [this] { ++shrinks; });
  }
  std::vector<double> heard;
  int shrinks = 0;
};

// Overrides OnClick, so presses end here and not in the base class's warning.
class ClickPanel : public BaseMonBehaviour {
  TIDY_COMPONENT("ClickPanel")
  TIDY_TYPE_NAME("K537_Game.ClickPanel")

 public:
  void OnClick(std::string name) override { clicks.push_back(name); }
  std::vector<std::string> clicks;
};

// Leaves OnClick alone, so a press falls through to the base class and its warning.
class SilentPanel : public BaseMonBehaviour {
  TIDY_COMPONENT("SilentPanel")
  TIDY_TYPE_NAME("K537_Game.SilentPanel")
};

class CountingAsker : public IInterstitialAsker {
 public:
  void ShowInterstitialAD() override {
    BaseMonBehaviour::PressButtonCount = 0;  // as the ads facade does before anything else
    ++asked;
  }
  int asked = 0;
};

class BaseMonBehaviourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllSingletonsForTests();
    BaseMonBehaviour::PressButtonCount = 0;
  }
  void TearDown() override {
    // The asker is a local of its test and already gone here, so the static pointer to it must not
    // stay for the next test.
    BaseMonBehaviour::SetInterstitialAsker(nullptr);
    BaseMonBehaviour::PressButtonCount = 0;
    ResetAllSingletonsForTests();
  }
  EventManager& bus() { return EventManager::Instance(); }
  engine::Scene scene;
};

TEST_F(BaseMonBehaviourTest, ListenersFollowTheComponentsActivity) {
  engine::Node* node = scene.CreateNode("Panel");
  auto* panel = node->AddComponent<GoldPanel>();  // created active: registered right away
  EXPECT_TRUE(panel->IsRegister());
  bus().EmitEvent(EventEnum::GetGold, 5.0);

  node->SetActive(false);
  node->SetActive(false);
  panel->UnRegisterEvent();  // already off: nothing more comes off
  bus().EmitEvent(EventEnum::GetGold, 6.0);
  EXPECT_EQ(bus().ListenerCount(EventEnum::GetGold), 0u);

  node->SetActive(true);
  panel->RegisterEvent();  // already on: not registered a second time
  bus().EmitEvent(EventEnum::GetGold, 7.0);
  bus().EmitEvent(EventEnum::ShrinkScreen);
  // 6.0 is missing because the panel was off, and 7.0 is there once, so the repeated registration
  // added nothing.
  EXPECT_EQ(panel->heard, (std::vector<double>{5.0, 7.0}));
  EXPECT_EQ(panel->shrinks, 1);

  scene.Destroy(node);  // destroyed while active: the inactive step takes the listeners off
  scene.FlushDestroyed();
  EXPECT_EQ(bus().ListenerCount(EventEnum::GetGold), 0u);
  EXPECT_EQ(bus().ListenerCount(EventEnum::ShrinkScreen), 0u);
  bus().EmitEvent(EventEnum::GetGold, 8.0);  // must not reach the dead component
}

TEST_F(BaseMonBehaviourTest, ButtonsAreHookedWhenTheComponentIsCreated) {
  LogCapture logs;
  auto* buy = scene.CreateNode("BuyBtn")->AddComponent<FakeButton>();
  auto* close = scene.CreateNode("CloseBtn")->AddComponent<FakeButton>();
  engine::Node* node = scene.CreateNode("Shop");
  node->SetActive(false);  // as a template sets the designer's list before the component wakes
  auto* panel = node->AddComponent<ClickPanel>();
  // Filled while the node is off, because the buttons are hooked when the panel wakes. The nullptr
  // plays a lost button: it is logged as one error and skipped, and the other two still work.
  panel->addBtnListenerList = {buy, nullptr, close};
  node->SetActive(true);

  EXPECT_EQ(logs.lines(), (std::vector<std::pair<Level, std::string>>{
                              {Level::Error, "[K537_Game.ClickPanel],[Shop]:当前有按钮丢失 检测面板"}}));
  buy->Click();
  close->Click();
  buy->Click();
  EXPECT_EQ(panel->clicks, (std::vector<std::string>{"BuyBtn", "CloseBtn", "BuyBtn"}));
  EXPECT_EQ(BaseMonBehaviour::PressButtonCount, 3);

  // A button that outlives its panel clicks into nothing.
  scene.Destroy(node);
  scene.FlushDestroyed();
  buy->Click();
  EXPECT_EQ(BaseMonBehaviour::PressButtonCount, 3);
}

TEST_F(BaseMonBehaviourTest, UnhandledClickWarnsWithTheThreePartFormat) {
  LogCapture logs;
  auto* button = scene.CreateNode("SpinBtn")->AddComponent<FakeButton>();
  engine::Node* node = scene.CreateNode("Wheel");
  node->SetActive(false);
  node->AddComponent<SilentPanel>()->addBtnListenerList = {button};
  node->SetActive(true);
  button->Click();
  // The three parts are the type name, the node's name and the message, which ends in the button's
  // name.
  EXPECT_TRUE(logs.Contains(Level::Warning, "[K537_Game.SilentPanel],[Wheel]:有按钮被响应但是方法没有被重写:SpinBtn"));
}

TEST_F(BaseMonBehaviourTest, ThePressAfterTheLimitAsksForAnInterstitial) {
  CountingAsker asker;
  BaseMonBehaviour::SetInterstitialAsker(&asker);
  for (int i = 0; i < BaseMonBehaviour::PRESSMAXCOUNT; ++i) BaseMonBehaviour::AddPressButtonCount();
  EXPECT_EQ(asker.asked, 0);
  EXPECT_EQ(BaseMonBehaviour::PressButtonCount, 20);
  BaseMonBehaviour::AddPressButtonCount();  // the 21st
  EXPECT_EQ(asker.asked, 1);
  EXPECT_EQ(BaseMonBehaviour::PressButtonCount, 0);
  // The count began again at 0, so it takes 21 presses once more: 20 to reach the limit and one to
  // pass it.
  for (int i = 0; i < 21; ++i) BaseMonBehaviour::AddPressButtonCount();
  EXPECT_EQ(asker.asked, 2);
}

TEST_F(BaseMonBehaviourTest, AutoAddListenerButtonComplainsWithoutAButton) {
  LogCapture logs;
  engine::Node* withButton = scene.CreateNode("Ok");
  // Both components are added while the node is off, so the button is already there when the
  // marker wakes.
  withButton->SetActive(false);
  auto* button = withButton->AddComponent<FakeButton>();
  auto* marker = withButton->AddComponent<AutoAddListenerButton>();
  withButton->SetActive(true);
  EXPECT_EQ(marker->Button(), button);
  EXPECT_EQ(marker->listenerType, ListenerType::Custom);
  EXPECT_TRUE(logs.lines().empty());

  scene.CreateNode("Bare")->AddComponent<AutoAddListenerButton>();
  EXPECT_EQ(logs.lines(), (std::vector<std::pair<Level, std::string>>{{Level::Error, "没有按钮节点"}}));
}

struct HouseModel {
  int level = 0;
};

class HouseView : public DataMonBehaviour<HouseModel*> {
  TIDY_COMPONENT("HouseView")
  TIDY_TYPE_NAME("K537_Game.HouseView")

 public:
  // Reads the model through Data(), so LoadData has to come first; until then the pointer is null.
  void InitData(const std::vector<std::any>&) override { shownLevel = Data()->level; }
  // Starts at -1, unlike the model's level of 3, so the test can tell whether InitData has run.
  int shownLevel = -1;
};

TEST_F(BaseMonBehaviourTest, DataIsStoredByLoadDataAndShownOnlyByInitData) {
  HouseModel model{3};
  auto* view = scene.CreateNode("House")->AddComponent<HouseView>();
  EXPECT_EQ(view->Data(), nullptr);
  view->LoadData(&model);
  EXPECT_EQ(view->Data(), &model);
  EXPECT_EQ(view->shownLevel, -1);
  view->InitData({});
  EXPECT_EQ(view->shownLevel, 3);
}

}  // namespace
