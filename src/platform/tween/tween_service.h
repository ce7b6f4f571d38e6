#pragma once
// The list of running top-level tweens and the frame step over it.
#include <memory>
#include <vector>

#include "platform/tween/tween_core.h"

namespace engine {

class TweenService {
 public:
  // Tweens the lists have room for from the start (a busy town runs a few hundred at once: pickups,
  // throws into the cans, coins, texts); grown only at a new high past it.
  static constexpr std::size_t kTweensKept = 512;

  static TweenService& Instance();

  // Starts running a new tween (next frame when called from inside a step).
  void Add(std::shared_ptr<TweenCore> core);
  void Step(double deltaTime, double unscaledDeltaTime);
  int Kill(const Node* node, bool complete);  // node nullptr: every tween
  std::size_t ActiveCount() const;
  void Clear();

  int hookGeneration = 0;  // only the newest installed hook steps

 private:
  TweenService();
  template <class F>
  void ForEachTopLevel(F&& f);
  std::vector<std::shared_ptr<TweenCore>> active_;
  std::vector<std::shared_ptr<TweenCore>> incoming_;  // created during a step
  // Scratch lists that keep their capacity: tweens that ended in a step, and the snapshot a kill
  // walks (a completion run by a kill may kill again: the inner one takes a list of its own).
  std::vector<std::shared_ptr<TweenCore>> ended_;
  std::vector<std::shared_ptr<TweenCore>> walk_;
  bool walking_ = false;
  bool stepping_ = false;
};

}  // namespace engine
