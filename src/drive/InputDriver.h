#pragma once
// Pointer and key gestures played into the engine's input queue over the frames that follow, exactly
// as the desktop backend feeds it from a device: a tap is a press in one frame and a release in the
// next, a drag moves the pressed pointer a little every frame. The script runner and the bot both
// play their input through this, so nothing they do skips the path a player's input takes.
//
// Positions are screen pixels (input.h). On handhelds the pointer is finger 0, elsewhere the mouse.
#include <deque>
#include <functional>
#include <glm/glm.hpp>

#include "platform/input.h"

namespace drive {

class InputDriver {
 public:
  // Queued after whatever gesture is under way.
  void Tap(glm::vec2 at);
  void Drag(glm::vec2 from, glm::vec2 to, double seconds);
  void HoldKey(engine::KeyCode key, double seconds);
  void Wheel(glm::vec2 at, float steps);

  // A press the caller holds and moves itself (steering): down now, moved at will, up on Release.
  void Press(glm::vec2 at);
  void MoveTo(glm::vec2 at);
  void Release();
  bool holding() const { return holding_; }
  glm::vec2 pointer() const { return pointer_; }

  // No queued gesture left (a held press does not count).
  bool Idle() const { return steps_.empty(); }

  // Once per frame, before the frame's input is read: injects what is due by `now` (seconds).
  void Step(double now);

 private:
  struct StepItem {
    double notBefore = 0;
    bool move = false;  // only moves the pointer: due moves of one frame collapse into the last
    std::function<void()> apply;
  };
  void Push(double delay, std::function<void()> apply, bool move = false);
  void PointerPosition(glm::vec2 at);
  void PointerButton(bool down);

  std::deque<StepItem> steps_;
  double now_ = 0;
  double queuedUntil_ = 0;  // when the last queued step is due
  bool holding_ = false;
  glm::vec2 pointer_{0.0f};
};

}  // namespace drive
