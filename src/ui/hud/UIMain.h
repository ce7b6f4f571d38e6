#pragma once
// The main play screen: the floating joystick that steers the hero, and the spin and shop buttons.
// A touch that begins in the world puts the joystick's base under the finger; dragging moves the
// knob inside the base and steers the hero in the knob's direction, at full speed however far the
// finger goes; releasing anywhere hides the joystick and stops the hero. When a flying-reward offer
// starts, its flyer crosses this screen.
#include <glm/glm.hpp>
#include <string>

#include "platform/ui.h"
#include "ui/form/BaseUI.h"

class FlyReward;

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

  void Awake() override;
  void OnShow(const std::vector<std::any>& args) override;
  void OnUpdate() override;
  void OnClick(std::string name) override;
  void Fields(engine::FieldVisitor& v) override;

  void OnTouchStart(const glm::vec3& p);
  void OnTouchMove(const glm::vec3& p);
  void OnTouchEnd(const glm::vec3& p);

 private:
  // The screen point in a rectangle's own space, through this form's canvas camera.
  bool ToLocal(engine::RectTransform* rect, const glm::vec3& p, glm::vec2& local) const;
  static bool TownBlocked();
  // A world touch is steering the hero (from its start to its end, unless a panel took over).
  bool steering = false;
};
