#pragma once
// The flying reward on the HUD: when an offer starts it flies in from the right edge, wanders between
// three points on alternating sides of the screen (in the band under the header, near the sides), and
// leaves again after REWARD_DISAPPEAR_TIME game seconds unless the player taps it. A tap opens the offer's panel (UIFlyReward); the offer stays out
// until that panel closes. Positions are local to the HUD form, whose origin is the screen's centre.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "core/component/BaseMonBehaviour.h"
#include "model/fly/FlyRewardType.h"
#include "platform/tween.h"

class FlyReward : public BaseMonBehaviour {
  TIDY_COMPONENT("FlyReward")
  TIDY_TYPE_NAME("FlyReward")

 public:
  static constexpr float Z_POS = -10;
  static constexpr float ANIM_TIME = 4;
  static constexpr float WAIT_TIME = 3;
  static constexpr float REWARD_DISAPPEAR_TIME = 30;
  // The flight in from the edge and the flight out.
  static constexpr float MOVE_TIME = 2;
  // Where the three points lie, in the parent's units: this far in from a side (at least kSideMin
  // from the middle), the highest this far under the top, the others kBandStep lower each.
  static constexpr float kSideInset = 150;
  static constexpr float kSideMin = 160;
  static constexpr float kSideStep = 60;
  static constexpr float kTopInset = 230;
  static constexpr float kBandStep = 100;
  static constexpr float kOffEdge = 100;

  glm::vec3 spawnPos{0.0f};
  glm::vec3 repePos{0.0f};
  glm::vec3 offsetPos{0.0f, -10.0f, 0.0f};
  bool isRecycle = false;
  int dir = 1;
  double startTime = 0;
  std::vector<glm::vec3> posList;
  FlyGold::FlyRewardType currentType = FlyGold::FlyRewardType::None;
  // The bubble's face: coins for a Coin offer, the gift for every other kind (either may be absent).
  engine::Node* nd_Gold = nullptr;
  engine::Node* nd_Gift = nullptr;

  void Awake() override;
  void Update() override;
  void OnClick(std::string name) override;
  void Fields(engine::FieldVisitor& v) override;

  // Takes the scheduler's offer and flies in.
  void StartFly();
  // Stops where it is and flies out; the offer ends when it is gone.
  void Recycle();

  // Five points from s to e that bob up and down on the way (the last one is e).
  static std::vector<glm::vec3> GetMovePath(const glm::vec3& s, const glm::vec3& e);
  // Motions running or waiting (entry/exit, wander, the pause between wanders).
  bool IsMoving() const;

 private:
  void InitPositions();
  void RandomPos();
  void RepeMove();
  void RecycleMove();
  void StopMotion();
  void Hide();

  bool positioned = false;
  glm::vec2 laidOutFor{0.0f};  // the parent's half size the points were laid out for
  engine::Tween move;
  engine::Tween wander;
  engine::Tween wait;
};
