#include "drive/InputDriver.h"

#include <algorithm>
#include <cmath>

namespace drive {

using engine::Input;

void InputDriver::Push(double delay, std::function<void()> apply, bool move) {
  queuedUntil_ = std::max(queuedUntil_, now_) + delay;
  steps_.push_back({queuedUntil_, move, std::move(apply)});
}

void InputDriver::PointerPosition(glm::vec2 at) {
  pointer_ = at;
  if (Input::isHandheld()) {
    if (holding_) Input::InjectTouch(0, at, engine::TouchPhase::Moved);
  } else {
    Input::InjectMousePosition(at);
  }
}

void InputDriver::PointerButton(bool down) {
  holding_ = down;
  if (Input::isHandheld()) {
    Input::InjectTouch(0, pointer_, down ? engine::TouchPhase::Began : engine::TouchPhase::Ended);
  } else {
    Input::InjectMousePosition(pointer_);
    Input::InjectMouseButton(0, down);
  }
}

void InputDriver::Tap(glm::vec2 at) {
  Push(0, [this, at] {
    pointer_ = at;
    PointerPosition(at);
    PointerButton(true);
  });
  Push(0, [this] { PointerButton(false); });
}

void InputDriver::Drag(glm::vec2 from, glm::vec2 to, double seconds) {
  Push(0, [this, from] {
    pointer_ = from;
    PointerPosition(from);
    PointerButton(true);
  });
  // One move a frame at 60 frames a second; a slower run simply takes the moves as they fall due.
  const int moves = std::max(1, int(std::ceil(std::max(0.0, seconds) * 60.0)));
  const double every = std::max(0.0, seconds) / moves;
  for (int i = 1; i <= moves; ++i) {
    const glm::vec2 p = from + (to - from) * (float(i) / float(moves));
    Push(every, [this, p] { PointerPosition(p); }, true);
  }
  Push(0, [this] { PointerButton(false); });
}

void InputDriver::HoldKey(engine::KeyCode key, double seconds) {
  Push(0, [key] { Input::InjectKey(key, true); });
  Push(std::max(0.0, seconds), [key] { Input::InjectKey(key, false); });
}

void InputDriver::Wheel(glm::vec2 at, float steps) {
  Push(0, [this, at, steps] {
    PointerPosition(at);
    Input::InjectScroll({0.0f, steps});
  });
}

void InputDriver::Press(glm::vec2 at) {
  pointer_ = at;
  PointerPosition(at);
  PointerButton(true);
}

void InputDriver::MoveTo(glm::vec2 at) {
  if (at != pointer_) PointerPosition(at);
}

void InputDriver::Release() {
  if (holding_) PointerButton(false);
}

void InputDriver::Step(double now) {
  now_ = now;
  // One press, release or key change a frame, so the game sees each edge, and a press lands where it
  // was aimed. The moves of a drag that fall due in one frame (a slow fixed step) go out together: the
  // pointer ends where the last of them puts it, as a finger moved between two frames would.
  auto due = [&] { return !steps_.empty() && steps_.front().notBefore <= now + 1e-9; };
  if (!due()) return;
  const bool move = steps_.front().move;
  do {
    StepItem item = std::move(steps_.front());
    steps_.pop_front();
    item.apply();
  } while (move && due() && steps_.front().move);
  if (steps_.empty()) queuedUntil_ = now;
}

}  // namespace drive
