// The settings panel and the tasks screen drawn offscreen over the town at the desktop window's
// size: the cream card, a green On switch and a grey Off one, the green claim of a task ready to
// collect. TIDY_RENDER_SHOTS=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include "core/device/SystemManager.h"
#include "goals/tasks/TaskManager.h"
#include "support/offscreen_view.h"
#include "ui/house/HousePanelFixture.h"
#include "ui/setting/UISetting.h"
#include "ui/tasks/UITask.h"

namespace {

bool Cream(const std::uint8_t* p) { return p[0] > 235 && p[1] > 228 && p[2] > 200 && p[2] < 240; }
bool Green(const std::uint8_t* p) { return p[1] > 170 && p[0] < 120 && p[2] < 130; }
bool Card(const std::uint8_t* p) { return Cream(p) || (p[0] > 245 && p[1] > 245 && p[2] > 245); }
bool Grey(const std::uint8_t* p) { return std::abs(p[0] - p[2]) < 12 && p[0] > 140 && p[0] < 175; }

class ScreensRender : public HousePanelFixture {
 protected:
  void SetUp() override {
    HousePanelFixture::SetUp();
    std::string why;
    if (!view.Open(game, 450, 800, &why)) GTEST_SKIP() << why;
  }
  void TearDown() override {
    view.Close();
    HousePanelFixture::TearDown();
  }
  OffscreenView view;
};

TEST_F(ScreensRender, TheSettingsPanelShowsEachSwitchOnOrOff) {
  SystemManager::Instance().SetMusic(false);
  Forms().ShowForm<UISetting>();
  view.Frames(30);
  ASSERT_TRUE(view.Read("settings.png"));
  auto* panel = Forms().GetForm<UISetting>(false);
  EXPECT_GT(view.Share(OffscreenView::ScreenRect(panel, panel->node()->Find("panel")), Card, 40), 0.5);
  EXPECT_GT(view.Share(OffscreenView::ScreenRect(panel, panel->btnSound->node()), Green, 8), 0.4);
  EXPECT_GT(view.Share(OffscreenView::ScreenRect(panel, panel->btnMusic->node()), Grey, 8), 0.4);
  SystemManager::Instance().SetMusic(true);
}

TEST_F(ScreensRender, TheTasksScreenShowsThreeGroupsAndAReadyClaim) {
  Task::BaseTaskInfo* first = Task::TaskManager::Instance().TaskList()[2].get();
  first->AddValue(first->GetEndValue());
  Forms().ShowForm<UITask>();
  view.Frames(30);
  ASSERT_TRUE(view.Read("tasks.png"));
  auto* screen = Forms().GetForm<UITask>(false);
  for (UITask_Child* row : screen->rows)
    EXPECT_GT(view.Share(OffscreenView::ScreenRect(screen, row->node()), Card, 8), 0.4);
  EXPECT_GT(view.Share(OffscreenView::ScreenRect(screen, screen->rows[2]->btnGet->node()), Green, 8), 0.4);
}

}  // namespace
