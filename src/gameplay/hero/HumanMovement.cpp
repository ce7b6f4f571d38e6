#include "gameplay/hero/HumanMovement.h"

#include <algorithm>
#include <string>

#include "core/LogClass.h"
#include "platform/animation.h"
#include "platform/math.h"
#include "platform/navigation.h"
#include "platform/physics.h"

namespace K537_Game {

namespace {
constexpr float kZeroSquared = 1e-10f;
}

bool HumanMovement::Probe(float angle, float distance, std::span<const std::string_view> walkableTags,
                          glm::vec2& direction) const {
  glm::vec3 d = engine::AngleAxis(angle, {0, 1, 0}) * self->forward();
  glm::vec3 point = self->position() + d * distance;
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
  if (!physics) return false;
  auto hit = physics->Raycast(point + self->up() * kProbeHeight, -self->up());
  if (!hit) return false;
  const std::string& tag = hit->tag();
  if (std::find(walkableTags.begin(), walkableTags.end(), std::string_view(tag)) == walkableTags.end()) return false;
  LogClass::Log("tag:" + tag, "K537_Game.HumanComponent");
  direction = {d.x, d.z};
  return true;
}

bool HumanMovement::IsCanWalk(float speed, std::span<const std::string_view> walkableTags) {
  float distance = (box ? box->size.z : 0.0f) * 0.5f + kProbeMargin;
  MoveDirection = PlayerInput;
  glm::vec2 step = PlayerInput * speed;
  if (glm::dot(step, step) < kZeroSquared) return false;
  for (int i = 0; i < Move_Deviation_Angle; ++i) {
    if (Probe(static_cast<float>(i), distance, walkableTags, MoveDirection)) return true;
    if (Probe(static_cast<float>(-i), distance, walkableTags, MoveDirection)) return true;
  }
  return false;
}

void HumanMovement::RefreshMoveRotation() {
  if (glm::dot(PlayerInput, PlayerInput) < kZeroSquared) return;
  glm::vec3 p = self->position();
  self->LookAt({p.x + PlayerInput.x, p.y, p.z + PlayerInput.y});
}

void HumanMovement::RefreshMovePos(float speed, float deltaTime) {
  if (!agent) return;
  agent->Move({MoveDirection.x * speed * deltaTime, 0.0f, MoveDirection.y * speed * deltaTime});
}

void HumanMovement::SetAnimatorState(int id) {
  if (animator) animator->SetInteger("State", id);
}

}  // namespace K537_Game
