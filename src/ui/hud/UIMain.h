#pragma once
// The main play screen: the floating joystick that steers the hero, the spin, shop and settings
// buttons, and on a fresh save the first hint.
// A touch that begins in the world puts the joystick's base under the finger; dragging moves the
// knob inside the base and steers the hero in the knob's direction, at full speed however far the
// finger goes; releasing anywhere hides the joystick and stops the hero. When a flying-reward offer
// starts, its flyer crosses this screen.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "core/save/SaveBoolData.h"
#include "platform/ui.h"
#include "ui/form/BaseUI.h"

class FlyReward;
class FollowComponent;

class UIMain : public BaseUI {
  TIDY_COMPONENT("UIMain")
  TIDY_TYPE_NAME("UIMain")

 public:
  static std::string getPath() { return "UI/UIMain"; }
  // Drags shorter than this (canvas units) give no direction.
  static constexpr float kDeadZone = 0.01f;

  // The joystick's base, hidden while no world touch is down, and its knob.
  engine::RectTransform* control = nullptr;
  engine::RectTransform* MoveNode = nullptr;
  // The flying reward, hidden until an offer starts.
  FlyReward* flyReward = nullptr;
  // The first hint: on a fresh save, what to do (walk into rubbish, then bring it to the can), until
  // the first gold comes in; "isFirstSaleDone" keeps it gone.
  engine::Node* hint = nullptr;
  engine::Text* lb_hint = nullptr;
  static constexpr std::string_view kHintCollect = "Hint_Collect";
  static constexpr std::string_view kHintCollectTouch = "Hint_CollectTouch";  // a touch screen has no keys
  static constexpr std::string_view kHintSell = "Hint_Sell";

  void Awake() override;
  void OnShow(const std::vector<std::any>& args) override;
  // The hint is written again at the next frame.
  void OnLanguageChange() override { shownHint = {}; }
  void OnUpdate() override;
  void OnClick(std::string name) override;
  void Fields(engine::FieldVisitor& v) override;

  void OnTouchStart(const glm::vec3& p);
  void OnTouchMove(const glm::vec3& p);
  void OnTouchEnd(const glm::vec3& p);

  bool HintShown() const { return hint && hint->activeSelf(); }

 private:
  void RefreshHint();
  // The camera frames the hero's world between the screen columns the side buttons cover.
  void TellCameraTheColumns();
  static constexpr int kColumnFrames = 3;
  engine::Weak<FollowComponent> follow;
  glm::ivec2 measuredScreen{0, 0};
  int columnFrames = 0;
  std::unique_ptr<SaveBoolData> firstSaleDone;
  std::string_view shownHint;

  // The screen point in a rectangle's own space, through this form's canvas camera.
  bool ToLocal(engine::RectTransform* rect, const glm::vec3& p, glm::vec2& local) const;
  static bool TownBlocked();
  // A world touch is steering the hero (from its start to its end, unless a panel took over).
  bool steering = false;
};
