#pragma once
// Desktop steering: the WASD and arrow keys give the hero the same direction a joystick drag would,
// screen up being the hero's forward whatever the camera does. The direction is unit length (a
// diagonal is not faster) or zero, and goes out as Character_Move only when it changes, so a player
// who steers with the mouse is never stopped by keys nobody touches.
#include <glm/glm.hpp>

class KeyboardSteering {
 public:
  // Reads the keys of this frame and emits Character_Move if the direction changed; while `blocked`
  // the keys give no direction. True when a steering key went down this frame (the player is active).
  bool Step(bool blocked = false);
  // Someone else has just stopped the hero (the joystick let go): the next Step sends what the keys
  // hold, even if that did not change.
  void Forget() { lastDirection = glm::vec2(0.0f); }

  // What the keys held now give: unit length, or zero when none (or only opposite ones) are held.
  static glm::vec2 HeldDirection();
  glm::vec2 LastDirection() const { return lastDirection; }

 private:
  glm::vec2 lastDirection{0.0f};
};
