#include "gameplay/hero/HumanMovement.h"

#include <algorithm>
#include <cmath>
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
  // The line is kept between probes: the hero probes every frame he walks (frame thread only).
  static std::string line = [] {
    std::string room;
    room.reserve(64);  // any tag's line
    return room;
  }();
  line.assign("tag:").append(tag);
  LogClass::Log(line, "K537_Game.HumanComponent");
  direction = {d.x, d.z};
  return true;
}

bool HumanMovement::IsCanWalk(float speed, std::span<const std::string_view> walkableTags) {
  float distance = (box ? box->size.get().z : 0.0f) * 0.5f + kProbeMargin;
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

float HumanMovement::Carried(const glm::vec3& step) const {
  const glm::vec3 moved = agent->SampleMove(step) - self->position();
  return glm::length(glm::vec2(moved.x, moved.z));
}

void HumanMovement::RefreshMovePos(float speed, float deltaTime) {
  if (!agent) return;
  glm::vec3 step(MoveDirection.x * speed * deltaTime, 0.0f, MoveDirection.y * speed * deltaTime);
  const float length = glm::length(step);
  if (length * length < kZeroSquared) return;
  if (Carried(step) >= kPinnedShare * length) {
    slideSide = 0;
  } else {
    // Trees, lamp posts and the can's corners: the probes may find ground where the mesh keeps the
    // hero off, and a step square against the mesh's edge slides nowhere. Each side's best turn is
    // weighed; the side taken last keeps its turn while it still carries, so the hero goes on round
    // the obstacle instead of rocking at its corner.
    glm::vec3 best[2] = {step, step};
    float carried[2] = {0.0f, 0.0f};
    for (int turn = kSlideTurn; turn <= kSlideMaxTurn; turn += kSlideTurn) {
      const float share = std::cos(glm::radians(static_cast<float>(turn)));
      for (int s = 0; s < 2; ++s) {
        const float angle = static_cast<float>(s == 0 ? turn : -turn);
        const glm::vec3 turned = engine::AngleAxis(angle, {0, 1, 0}) * step * share;
        const float c = Carried(turned);
        if (c > carried[s]) carried[s] = c, best[s] = turned;
      }
    }
    const float enough = kPinnedShare * kPinnedShare * length;
    int side = slideSide > 0 ? 0 : slideSide < 0 ? 1 : (carried[0] >= carried[1] ? 0 : 1);
    if (carried[side] < enough) side = 1 - side;
    if (carried[side] >= enough) {
      step = best[side];
      slideSide = side == 0 ? 1 : -1;
    }
  }
  agent->Move(step);
}

void HumanMovement::SetAnimatorState(int id) {
  if (animator) animator->SetInteger("State", id);
}

}  // namespace K537_Game
