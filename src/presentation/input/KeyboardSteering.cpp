/*
 * Turns WASD and the arrow keys into a movement direction and emits Character_Move when it differs
 * from the last one sent.
 */
#include "presentation/input/KeyboardSteering.h"

#include <initializer_list>

#include "core/events/EventManager.h"
#include "platform/input.h"

namespace {

using engine::Input;
using engine::KeyCode;

bool AnyHeld(std::initializer_list<KeyCode> keys) {
  for (KeyCode k : keys)
    if (Input::GetKey(k)) return true;
  return false;
}

bool AnyDown(std::initializer_list<KeyCode> keys) {
  for (KeyCode k : keys)
    if (Input::GetKeyDown(k)) return true;
  return false;
}

constexpr KeyCode kW = KeyCode('w'), kA = KeyCode('a'), kS = KeyCode('s'), kD = KeyCode('d');

}  // namespace

glm::vec2 KeyboardSteering::HeldDirection() {
  glm::vec2 d(0.0f);
  // Opposite keys cancel out, and two keys for the same direction count once. D with W gives (1,
  // 1), scaled to about (0.71, 0.71), so diagonals are no faster.
  if (AnyHeld({kD, KeyCode::Right})) d.x += 1.0f;
  if (AnyHeld({kA, KeyCode::Left})) d.x -= 1.0f;
  if (AnyHeld({kW, KeyCode::Up})) d.y += 1.0f;
  if (AnyHeld({kS, KeyCode::Down})) d.y -= 1.0f;
  const float length = glm::length(d);
  return length > 0.00001f ? d / length : glm::vec2(0.0f);
}

bool KeyboardSteering::Step(bool blocked) {
  // Blocking counts as no direction, so a character on the move gets one zero event and stops.
  const glm::vec2 d = blocked ? glm::vec2(0.0f) : HeldDirection();
  if (d != lastDirection) {
    lastDirection = d;
    EventManager::Instance().EmitEvent(EventEnum::Character_Move, d);
  }
  // Reports a fresh press even while blocked or when the direction is unchanged.
  return AnyDown({kW, kA, kS, kD, KeyCode::Up, KeyCode::Left, KeyCode::Down, KeyCode::Right});
}
