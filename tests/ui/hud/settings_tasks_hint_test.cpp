// The HUD's newer screens as the player meets them: the settings panel's switches and its language, the
// tasks screen with its three groups and a claim, and the first hint of a fresh save that leaves with the
// first sale.
#include <gtest/gtest.h>

#include "core/config/ConfigManager.h"
#include "core/device/SystemManager.h"
#include "core/language/LanguageComponent.h"
#include "core/language/LanguageConfig.h"
#include "goals/tasks/TaskManager.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "ui/house/HousePanelFixture.h"
#include "ui/hud/UIMain.h"
#include "ui/setting/UISetting.h"
#include "ui/tasks/UITask.h"

namespace {

class HudScreens : public HousePanelFixture {
 protected:
  UIMain* Hud() { return Forms().GetForm<UIMain>(false); }
};

TEST_F(HudScreens, TheSettingsSwitchesTurnSoundMusicAndVibrationOffAndOnAndAreSaved) {
  Press(Hud(), "btnSetting");
  Settle();
  ASSERT_TRUE(Showing<UISetting>());
  auto* panel = Forms().GetForm<UISetting>(false);
  struct Switch {
    const char* button;
    bool (SystemManager::*read)() const;
  };
  const Switch switches[] = {{"panel/row_Sound/btnSound", &SystemManager::Sound},
                             {"panel/row_Music/btnMusic", &SystemManager::Music},
                             {"panel/row_Vibration/btnVibration", &SystemManager::Vibration}};
  const std::string state = "/lb_state";
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.button);
    EXPECT_TRUE((SystemManager::Instance().*s.read)());
    EXPECT_EQ(Label(panel, (s.button + state).c_str()), "On");
    Press(panel, s.button);
    EXPECT_FALSE((SystemManager::Instance().*s.read)());
    EXPECT_EQ(Label(panel, (s.button + state).c_str()), "Off");
  }
  game.Frame();  // the end of the frame writes the switches
  EXPECT_EQ(engine::PrefsStore::Instance().GetInt("isSound", 1), 0);
  EXPECT_EQ(engine::PrefsStore::Instance().GetInt("isMusic", 1), 0);
  EXPECT_EQ(engine::PrefsStore::Instance().GetInt("isVibration", 1), 0);
  // With sound off, pressing plays nothing; with it on again, the press clicks.
  engine::Audio::Silent()->ClearPlays();
  Press(panel, "panel/row_Vibration/btnVibration");
  EXPECT_EQ(engine::Audio::Silent()->PlayCount("Sounds/Click"), 0);
  Press(panel, "panel/row_Sound/btnSound");
  Press(panel, "panel/row_Music/btnMusic");
  EXPECT_EQ(engine::Audio::Silent()->PlayCount("Sounds/Click"), 1);
  EXPECT_TRUE(SystemManager::Instance().Sound() && SystemManager::Instance().Music() && SystemManager::Instance().Vibration());

  // Sharpness steps from the device's own choice through the caps, and the storage line stays away
  // where the save is kept for sure.
  const char* sharpness = "panel/row_RenderScale/btnRenderScale/lb_state";
  EXPECT_EQ(Label(panel, sharpness), "Auto");
  Press(panel, "panel/row_RenderScale/btnRenderScale");
  EXPECT_EQ(Label(panel, sharpness), "0.5x");
  EXPECT_EQ(engine::Screen::pixelRatioCap(), 0.5f);
  Press(panel, "panel/row_RenderScale/btnRenderScale");
  EXPECT_EQ(Label(panel, sharpness), "0.75x");
  EXPECT_FALSE(panel->lbStorage->node()->activeSelf());
  SystemManager::Instance().SetRenderScale(0);
}

TEST_F(HudScreens, TheLanguageSwitchWritesWhatShowsAtOnceAndIsKept) {
  const LanguageConfig* table = ConfigManager::GetConfig<LanguageConfig>();
  ASSERT_NE(table, nullptr);
  auto zh = [&](std::string_view key) { return table->FindConfigInfo(key)->zh; };
  // The tasks screen seen once in English, to be shown again later.
  Press(Hud(), "btnTask");
  Settle();
  Press(Forms().GetForm<UITask>(false), "panel/btn_close");
  Settle();
  Press(Hud(), "btnSetting");
  Settle();
  auto* panel = Forms().GetForm<UISetting>(false);
  const char* language = "panel/row_Language/btnLanguage";
  const std::string state = std::string(language) + "/lb_state";
  EXPECT_EQ(Label(panel, state.c_str()), "English");
  EXPECT_EQ(Label(Hud(), "btnTask/label"), "Tasks");

  // Within the press: the panel's captions and the states it writes, and the HUD behind it.
  Press(panel, language);
  EXPECT_EQ(SystemManager::Instance().GetLanguage(), Language::Chinese);
  const std::pair<engine::Component*, const char*> shown[] = {
      {panel, "panel/header/title"}, {panel, "panel/row_Language/label"}, {panel, "panel/row_Save/btnExport/lb_text"},
      {Hud(), "btnTask/label"},      {Hud(), "btnSpin/label"},           {Hud(), "btnShop/label"}};
  for (const auto& [owner, path] : shown) {
    SCOPED_TRACE(path);
    const auto* caption = owner->node()->Find(path)->GetComponent<LanguageComponent>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(Label(owner, path), zh(caption->key));
  }
  EXPECT_EQ(Label(panel, state.c_str()), "中文");
  EXPECT_EQ(Label(panel, "panel/row_Sound/btnSound/lb_state"), zh("Setting_On"));
  EXPECT_EQ(Label(panel, "panel/row_RenderScale/btnRenderScale/lb_state"), zh("Setting_Auto"));
  game.Frame();  // the hint follows at the next frame; the end of the frame writes the choice
  EXPECT_EQ(Label(Hud(), "hint/lb_hint"), zh(UIMain::kHintCollect));
  EXPECT_EQ(engine::PrefsStore::Instance().GetString("language", ""), "zh");

  // A screen shown again afterwards reads the chosen column, from its captions to the texts it makes.
  Press(panel, "panel/btn_close");
  Settle();
  Press(Hud(), "btnTask");
  Settle();
  auto* tasks = Forms().GetForm<UITask>(false);
  EXPECT_EQ(Label(tasks, "panel/header/title"), zh("Task_Title"));
  const Task::BaseTaskInfo* first = Task::TaskManager::Instance().TaskList()[0].get();
  EXPECT_EQ(tasks->rows[0]->lb_title->text(), zh("Task_Group_" + std::to_string(first->GroupID())));
  const std::string inChinese = tasks->rows[0]->lb_content->text();
  EXPECT_EQ(inChinese, first->GetContent());

  // And back, on the screen that is open now.
  SystemManager::Instance().SetLanguage(Language::English);
  EXPECT_EQ(tasks->rows[0]->lb_title->text(), table->FindConfigInfo("Task_Group_" + std::to_string(first->GroupID()))->en);
  EXPECT_EQ(tasks->rows[0]->lb_content->text(), first->GetContent());
  EXPECT_NE(tasks->rows[0]->lb_content->text(), inChinese);
  EXPECT_EQ(Label(Hud(), "btnTask/label"), "Tasks");
}

TEST_F(HudScreens, TheTasksScreenShowsEachGroupAndPaysAClaim) {
  Press(Hud(), "btnTask");
  Settle();
  ASSERT_TRUE(Showing<UITask>());
  auto* screen = Forms().GetForm<UITask>(false);
  const auto& tasks = Task::TaskManager::Instance().TaskList();
  ASSERT_EQ(tasks.size(), UITask::kRows);
  for (std::size_t i = 0; i < UITask::kRows; ++i) {
    SCOPED_TRACE(i);
    UITask_Child* row = screen->rows[i];
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Shown(), tasks[i].get());
    EXPECT_TRUE(row->node()->activeInHierarchy());
    EXPECT_EQ(row->lb_content->text(), tasks[i]->GetContent());
    EXPECT_FALSE(row->lb_title->text().empty());
  }
  // The third group starts with taps: ten of them make its first task ready, and the badge says so.
  Task::BaseTaskInfo* first = tasks[2].get();
  ASSERT_EQ(first->TaskEnum(), Task::TaskEnum::TouchTimes);
  first->AddValue(first->GetEndValue());
  game.Frames(2);
  UITask_Child* row = screen->rows[2];
  EXPECT_TRUE(row->btnGet->interactable);
  EXPECT_TRUE(Active(Hud(), "btnTask/badge"));
  const double gold = Wallet().Gold();
  const int reward = first->Reward();
  row->btnGet->Press();
  EXPECT_EQ(Wallet().Gold(), gold + reward);
  game.Frames(2);
  EXPECT_FALSE(Active(Hud(), "btnTask/badge"));
  EXPECT_EQ(row->lb_content->text(), tasks[2]->GetContent()) << "the next task of the group";
  EXPECT_FALSE(row->btnGet->interactable);
}

TEST_F(HudScreens, TheFirstHintGuidesToTheCanAndLeavesWithTheFirstSale) {
  ASSERT_TRUE(Hud()->HintShown());
  EXPECT_EQ(Label(Hud(), "hint/lb_hint"), "Drag on the town (or use WASD) to walk into rubbish and pick it up");
  // On a touch screen it speaks of fingers, not keys.
  engine::Input::SetHandheld(true);
  game.Frame();
  EXPECT_EQ(Label(Hud(), "hint/lb_hint"), "Drag a finger on the town to walk into rubbish and pick it up");
  engine::Input::SetHandheld(false);
  K537_Game::WorldManager::Instance().ClientCharacter()->GetRubbish(1);
  game.Frame();
  EXPECT_EQ(Label(Hud(), "hint/lb_hint"), "Bring it to the trash can for gold");
  Wallet().AddGold(10);
  game.Frames(2);
  EXPECT_FALSE(Hud()->HintShown());
  EXPECT_EQ(engine::PrefsStore::Instance().GetInt("isFirstSaleDone", 0), 1);
}

}  // namespace
