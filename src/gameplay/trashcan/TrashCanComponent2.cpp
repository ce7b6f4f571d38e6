/*
 * Lets the base update settle the pulse first, then turns the lid by that result.
 */
#include "gameplay/trashcan/TrashCanComponent2.h"

#include "platform/math.h"
#include "platform/resources.h"

namespace K537_Game {

TIDY_REGISTER_COMPONENT(TrashCanComponent2)

void TrashCanComponent2::Fields(engine::FieldVisitor& v) {
  TrashCanComponent::Fields(v);
  v.Field("gaizi", gaizi);
}

void TrashCanComponent2::Update() {
  TrashCanComponent::Update();
  if (!gaizi) return;
  float dt = engine::Time::deltaTime();
  // Opening fully takes about 0.17 s (120 degrees at 720 per second), closing from there a full
  // second.
  lidAngle = isGet ? engine::MoveTowardsAngle(lidAngle, kOpenAngle, kOpenSpeed * dt)
                   : engine::MoveTowardsAngle(lidAngle, 0.0f, kCloseSpeed * dt);
  gaizi->SetLocalEulerAngles({lidAngle, 0, 0});
}

}  // namespace K537_Game
