#pragma once
// How the hero steps: a fan of downward probes in front of it decides whether, and in which slightly
// turned direction, the ground ahead can be walked on; the navigation agent then carries the step so
// the hero stays on the mesh and slides along its edges. The hero component owns one and forwards
// its movement calls here.
#include <glm/glm.hpp>
#include <span>
#include <string_view>

namespace engine {
class Animator;
class BoxCollider;
class NavMeshAgent;
class Node;
}  // namespace engine

namespace K537_Game {

class HumanMovement {
 public:
  static constexpr int kDefaultDeviationAngle = 45;
  static constexpr float kProbeMargin = 0.1f;   // beyond the front of the hero's box
  static constexpr float kProbeHeight = 10.0f;  // the probes look down from this high

  engine::Node* self = nullptr;
  engine::BoxCollider* box = nullptr;
  engine::NavMeshAgent* agent = nullptr;
  engine::Animator* animator = nullptr;
  int Move_Deviation_Angle = kDefaultDeviationAngle;

  glm::vec2 PlayerInput{0.0f};    // unit length or zero; x is world x, y is world z
  glm::vec2 MoveDirection{0.0f};  // the direction of the step actually taken
  int slideSide = 0;  // the turn that last freed a pinned step: +1, -1, or 0 while nothing pins

  // A step that carries less than this share of its length is pinned (square against the mesh's edge,
  // or in a corner the probes saw past): it is turned by kSlideTurn degrees at a time, to either
  // side, up to kSlideMaxTurn, shortened to the push's share, and the side that carries goes.
  static constexpr float kPinnedShare = 0.3f;
  static constexpr int kSlideTurn = 15;
  static constexpr int kSlideMaxTurn = 75;

  // Whether a step can be taken: +i, then -i degrees from the hero's facing, nearest first.
  bool IsCanWalk(float speed, std::span<const std::string_view> walkableTags);
  void RefreshMoveRotation();
  // The step along MoveDirection on the mesh; a pinned step slides (see kPinnedShare).
  void RefreshMovePos(float speed, float deltaTime);
  void SetAnimatorState(int id);

 private:
  // The ground `angle` degrees off the facing is walkable; `direction` is that probe's (x, z).
  // How far the agent, moved by `step`, would go on the ground.
  float Carried(const glm::vec3& step) const;
  bool Probe(float angle, float distance, std::span<const std::string_view> walkableTags, glm::vec2& direction) const;
};

}  // namespace K537_Game
