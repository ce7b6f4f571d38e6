// The wheel in the booted town: over the town it zooms the play camera in and out between its
// limits; over an open list it scrolls the list and leaves the camera alone.
#include <gtest/gtest.h>

#include "goals/achievement/AchievementManager.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "presentation/camera/CameraFieldOfViewMove.h"
#include "ui/achievement/UIAchievement.h"
#include "ui/house/HousePanelFixture.h"

using engine::Input;

namespace {

class Zoom : public HousePanelFixture {
 protected:
  void Wheel(glm::vec2 at, float notches, int frames = 30) {
    Input::InjectMousePosition(at);
    Input::InjectScroll({0, notches});
    for (int i = 0; i < frames; ++i) {
      Input::BeginFrame();
      game.Frame();
    }
  }
  float Fov() const {
    CameraFieldOfViewMove* zoom = CameraFieldOfViewMove::Instance();
    return zoom && zoom->usingCamera ? zoom->usingCamera->lens.fieldOfView : -1;
  }
};

TEST_F(Zoom, TheWheelZoomsTheTownWithinLimitsAndScrollsAListInstead) {
  ASSERT_NE(CameraFieldOfViewMove::Instance(), nullptr) << "the town has a zoom rig";
  Settle();  // the loading screen has faded
  const float start = Fov();
  ASSERT_GT(start, 0);
  const glm::vec2 town(375, 500);  // the middle of the town, below the header, above the buttons
  Wheel(town, 1);
  const float in = Fov();
  EXPECT_LT(in, start - 1.0f) << "turned away from the player, the wheel zooms in";
  for (int i = 0; i < 40; ++i) Wheel(town, 1, 10);
  EXPECT_NEAR(Fov(), CameraFieldOfViewMove::Instance()->minFieldOfView, 0.5f) << "no closer than the limit";
  for (int i = 0; i < 40; ++i) Wheel(town, -1, 10);
  EXPECT_NEAR(Fov(), CameraFieldOfViewMove::Instance()->maxFieldOfView, 0.5f) << "no further than the limit";

  Forms().ShowForm<UIAchievement>(
      std::vector<std::vector<Achievement::AchievementInfo*>>{Achievement::AchievementManager::Instance().ShownAchievements()});
  Settle();
  engine::ScrollRect* list = Forms().GetForm<UIAchievement>(false)->scrollRect;
  const glm::vec2 over =
      engine::RectTransformUtility::ScreenRect(list->node()->GetComponent<engine::RectTransform>()).center();
  const float before = Fov();
  Wheel(over, -2);
  EXPECT_LT(list->verticalNormalizedPosition(), 0.99f) << "the list scrolled";
  EXPECT_FLOAT_EQ(Fov(), before) << "and the camera did not move";
}

}  // namespace
