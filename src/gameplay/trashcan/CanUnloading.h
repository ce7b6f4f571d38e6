#pragma once
// What the hero's and the workers' selling states share: a clock that lets one piece go every kStep
// seconds (at most one a frame, a backlog carried to the next frames), and the can it goes into.
//
// A trash-can house that levels up swaps its can for a new one from another pool while a carrier
// stands at it: the old one waits in its pool and must not be paid into, so the can is asked for again.
#include <utility>

#include "gameplay/trashcan/TrashCanComponent.h"
#include "platform/scene.h"

namespace K537_Game {

class CanUnloading {
 public:
  static constexpr float kStep = 0.1f;

  void Begin(TrashCanComponent* at) {
    can = at;
    time = 0;
  }
  void End() { time = 0; }

  // Advances the clock by `dt`. When a piece is due, the can to pay it into: the one begun with, or,
  // once that went back to its pool, what `ask` (the carrier's can now) answers. Null otherwise, and
  // when there is no can at all: the piece stays in the bag rather than lose its gold.
  template <class Ask>
  TrashCanComponent* Due(float dt, Ask&& ask) {
    time += dt;
    if (time <= kStep) return nullptr;
    time -= kStep;
    TrashCanComponent* now = can.Get();
    if (!now || !now->node()->activeInHierarchy()) can = now = std::forward<Ask>(ask)();
    return now;
  }

  TrashCanComponent* Can() const { return can.Get(); }

 private:
  engine::Weak<TrashCanComponent> can;
  float time = 0;
};

}  // namespace K537_Game
