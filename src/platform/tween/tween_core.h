#pragma once
// The machinery behind the Tween and Sequence handles. A TweenCore is one timeline: a playhead in
// seconds (loops included, delay excluded) that renders its values as it moves.
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/block_pool.h"
#include "platform/scene.h"
#include "platform/tween.h"

namespace engine {

// A new tween core in the tween subsystem's pool: the core and its handle count share one block,
// which goes back to the pool when the last handle lets go.
template <class T, class... A>
std::shared_ptr<T> MakeTweenCore(A&&... args) {
  return std::allocate_shared<T>(BlockPoolAllocator<T>(Tweens::Memory()), std::forward<A>(args)...);
}

class TweenCore {
 public:
  enum class State { Waiting, Running, Completed, Killed };

  virtual ~TweenCore() = default;

  // --- settings ---
  float duration = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  float delay = 0;
  bool unscaled = false;
  TweenCallback onComplete;
  Weak<Node> target;
  bool hasTarget = false;
  std::weak_ptr<void> link;
  bool hasLink = false;

  // --- state ---
  State state = State::Waiting;
  bool paused = false;
  bool nested = false;  // driven by a sequence, not by the service
  double delayLeft = 0;
  double position = 0;

  bool Ended() const { return state == State::Completed || state == State::Killed; }
  // Loops included; endless loops count once inside a sequence and forever on their own.
  double TotalDuration() const;
  // A node or component it animates is gone.
  virtual bool Orphaned() const;
  virtual bool Animates(const Node* node) const { return hasTarget && target.Get() == node; }

  // One frame of a top-level tween: delay first, then the playhead. Completes (and calls back) at the end.
  void Advance(double seconds);
  // Moves the playhead to `to` (clamped to the timeline), rendering on the way. `fire`: sequence
  // callbacks and nested completions run.
  void MoveTo(double to, bool fire);
  // Ends it: at its end with the completion, or where it stands without.
  void End(bool complete);
  bool begun() const { return begun_; }
  // Drops every closure so nothing captured outlives the tween (handles may capture handles).
  virtual void Release() { onComplete = nullptr; }

 protected:
  virtual void Begin() {}
  // Renders one loop's local time `t` (0..duration, already mirrored for yoyo), coming from `prev`.
  // `loopStart`: this render opens the loop (its callbacks at 0 are due).
  virtual void RenderLoop(double t, double prev, bool fire, bool loopStart) = 0;
  // Restart loops: put everything back to the loop's start before playing it again.
  virtual void Rewind() {}
  // Eased progress of a loop's local time: 0 at its start, 1 at its end (a zero-length tween is at 1).
  float Progress(double t) const;

 private:
  void RenderSpan(long loop, double from, double to, bool fire, bool loopStart);
  double LoopTime(long loop, double t) const;
  long LoopIndex(double t) const;
  bool begun_ = false;
};

// A tween of one value: `begin` reads the start, `apply` renders eased progress.
class FunctionTween final : public TweenCore {
 public:
  FunctionTween(SmallFunction<void()> begin, SmallFunction<void(float)> apply)
      : begin_(std::move(begin)), apply_(std::move(apply)) {}
  void Release() override;

 protected:
  void Begin() override {
    if (begin_) begin_();
  }
  void RenderLoop(double t, double prev, bool fire, bool loopStart) override;

 private:
  SmallFunction<void()> begin_;
  SmallFunction<void(float)> apply_;
};

class SequenceCore final : public TweenCore {
 public:
  SequenceCore();
  ~SequenceCore() override;

  // false (and nothing placed) when the tween cannot join: ended, already nested, or this sequence.
  bool Place(double at, const std::shared_ptr<TweenCore>& child);
  void PlaceCallback(double at, TweenCallback callback);
  void Prepend(double seconds);
  void Extend(double seconds) { duration += static_cast<float>(seconds); }
  double lastStart = 0;

  bool Orphaned() const override;
  bool Animates(const Node* node) const override;
  void Release() override;

 protected:
  void RenderLoop(double t, double prev, bool fire, bool loopStart) override;
  void Rewind() override;

 private:
  struct Item {
    double start;
    std::shared_ptr<TweenCore> child;  // or a callback
    TweenCallback callback;
  };
  // Lists of finished sequences, emptied, keep their capacity for the next ones.
  static std::vector<std::vector<Item>>& SpareItemLists();
  std::vector<Item> items_;
};

}  // namespace engine
