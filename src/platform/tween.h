#pragma once
// Tween facility: values that move to a target over time, alone or in sequences.
//
//   Tweens::Install(loop);                                   // once: tweens advance in Phase::Tweens
//   Tweens::Scale(piece, 0.4f, 0.5f);                        // uniform scale, default ease (out-quad)
//   Tween spin = Tweens::LocalRotateBy(worker, {0, 360, 0}, 6).SetEase(Ease::Linear).SetLoops(-1);
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::Jump(piece, can, 1, 1, 0.7f)).Join(Tweens::Scale(piece, 0.4f, 0.4f));
//   s.OnComplete([=] { pool.Give(piece); });
//   Tweens::Kill(piece);                                     // every tween on it; no completion
//
// Timing. A tween runs on scaled game time (Time::deltaTime: it stands still while the game is paused
// or the time scale is 0) unless SetUnscaled() is asked. Tweens created before the Tweens phase of a
// frame take that frame's delta; tweens created during the phase (in a completion) start next frame.
// A tween reads its start value when it starts (after its delay, or when its sequence reaches it), so a
// second leg appended after a first one starts where the first ended. Its duration is exact: a 0.7 s
// tween completes in the first frame whose accumulated time reaches 0.7 s.
//
// Ends. A tween ends in one of three ways:
//   - complete: its time ran out (or Complete / Kill(true) / Goto to its end): values at their end,
//     then its completion runs, exactly once;
//   - killed: Kill() or Tweens::Kill(node): values stay where they are and no completion runs;
//   - orphaned: a node it animates was destroyed (or the component it was linked to): it ends at the
//     next step without touching anything and without completion. A sequence ends as a whole when any
//     of its tweens is orphaned.
// Handles stay valid after the end; every operation on an ended tween does nothing.
//
// Sequences own the tweens placed in them: a tween put into a sequence stops running on its own and is
// driven by the sequence; Kill, Goto and Pause on such a tween are ignored (act on the sequence).
// Callbacks placed in a sequence run when its playhead passes them, once per loop; jumps (Goto, Kill
// with completion) skip them.
//
// Implemented in platform/tween/*.cpp. Everything runs on the frame thread.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/block_pool.h"
#include "platform/scene.h"
#include "platform/small_function.h"

namespace engine {

class FrameLoop;
class TweenCore;
class SequenceCore;

// Penner's easing family. Out-quadratic is the default of every tween; sequences default to Linear.
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// Eased progress for a linear progress t in [0, 1]; 0 -> 0 and 1 -> 1 for every ease (back and
// elastic overshoot in between).
float Evaluate(Ease ease, float t);

enum class LoopType {
  Restart,  // each loop starts again from the start values
  Yoyo,     // every second loop plays backwards
};

enum class PathType { Linear, CatmullRom };

// Callbacks are kept inside the tween when their captures are small (see small_function.h), so that
// starting a tween on an event costs no heap call.
using TweenCallback = SmallFunction<void()>;

// A handle to a running (or ended) tween. Cheap to copy; an empty handle does nothing.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

  // --- settings (before or while it runs) ---
  Tween& SetEase(Ease ease);
  // loops: how many times it plays; -1 forever (in a sequence: once). Values below -1 or 0 mean 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetDelay(float seconds);       // once, before the first loop; not part of a sequence slot
  Tween& SetUnscaled(bool unscaled = true);
  Tween& OnComplete(TweenCallback callback);
  // The node Tweens::Kill(node) finds it by, and whose destruction ends it. Node tweens set it.
  Tween& SetTarget(Node* node);
  // Ends the tween silently when this component is destroyed (colour of a label, opacity of a group).
  Tween& LinkTo(const Component* component);

  // --- control (top-level tweens and sequences only) ---
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  // Puts the playhead at `seconds` into the tween (loops included, delay not) and renders there,
  // skipping sequence callbacks. Reaching the end completes it. With andPlay it goes on running from
  // there (a paused tween resumes); otherwise it stays paused there.
  void Goto(float seconds, bool andPlay = false);
  void Pause();
  void Play();

  // --- state ---
  bool IsActive() const;    // started or waiting, not ended
  bool IsPlaying() const;   // active and not paused
  bool IsComplete() const;  // ended by completing
  // One loop's length; Duration(true) counts every loop (infinite for endless loops).
  float Duration(bool includeLoops = false) const;
  float Elapsed() const;  // playhead in seconds since the start (delay excluded)
  explicit operator bool() const { return core_ != nullptr; }
  const std::shared_ptr<TweenCore>& core() const { return core_; }

 protected:
  std::shared_ptr<TweenCore> core_;
};

class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}

  // After everything placed so far.
  Sequence& Append(const Tween& tween);
  // At the same start as the tween placed last (appended, joined or inserted).
  Sequence& Join(const Tween& tween);
  // At `atSeconds` from the sequence's start.
  Sequence& Insert(float atSeconds, const Tween& tween);
  // Moves everything placed so far later by `seconds`.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(TweenCallback callback);
  Sequence& InsertCallback(float atSeconds, TweenCallback callback);
};

// The tween service: creation, the frame step and kill-by-target. Node arguments may be nullptr (the
// tween then does nothing and completes on time) and are held weakly.
class Tweens {
 public:
  // Steps every tween in the loop's Tweens phase. Installing again (another loop) moves the hook.
  static void Install(FrameLoop& loop);
  // One step by hand (tests, benchmarks): scaled and unscaled seconds.
  static void Step(float deltaTime, float unscaledDeltaTime);

  // --- node transforms ---
  static Tween Move(Node* node, const glm::vec3& worldTarget, float duration);
  static Tween LocalMove(Node* node, const glm::vec3& localTarget, float duration);
  static Tween LocalMoveX(Node* node, float x, float duration);
  static Tween LocalMoveY(Node* node, float y, float duration);
  static Tween Scale(Node* node, float uniformScale, float duration);  // local scale
  static Tween Scale(Node* node, const glm::vec3& scale, float duration);
  // Adds Euler degrees (about local axes) to the rotation it has when it starts; any angle, so
  // {0, 0, 1080} turns three times and {0, 360, 0} with endless loops spins for ever.
  static Tween LocalRotateBy(Node* node, const glm::vec3& degrees, float duration);
  // Turns the local rotation to these Euler degrees by the shortest way.
  static Tween LocalRotate(Node* node, const glm::vec3& eulerDegrees, float duration);
  // Hops to a world position: `jumps` arcs of `height` above the straight line.
  static Tween Jump(Node* node, const glm::vec3& worldTarget, float height, int jumps, float duration);
  // Through `points` from where the node is when it starts, at constant speed along the curve; a
  // Catmull-Rom curve is sampled with `resolution` pieces per segment.
  static Tween Path(Node* node, std::vector<glm::vec3> worldPoints, float duration,
                    PathType type = PathType::CatmullRom, int resolution = 10);
  static Tween LocalPath(Node* node, std::vector<glm::vec3> localPoints, float duration,
                         PathType type = PathType::CatmullRom, int resolution = 10);
  // An empty list for the points of a path, holding the storage of a finished path's list when there
  // is one: a path made on every hop costs no heap call then.
  static std::vector<glm::vec3> PathPoints();

  // --- colour and opacity of components (images, labels, canvas groups, anything alike) ---
  // C has color() -> glm::vec4 and SetColor(const glm::vec4&).
  template <class C>
  static Tween Color(C* component, const glm::vec4& target, float duration);
  // C has alpha() -> float and SetAlpha(float) (a canvas group); otherwise the colour's alpha.
  template <class C>
  static Tween Fade(C* component, float targetAlpha, float duration);

  // --- values through a getter and a setter: float, double, int64 (counters), vec2/3/4 ---
  template <class T>
  static Tween To(SmallFunction<T()> getter, SmallFunction<void(const T&)> setter, const T& target,
                  float duration);
  // The building block of all the above: `begin` reads start values, `apply` renders eased progress
  // (0 at the start, 1 at the end; beyond for overshooting eases).
  static Tween Custom(SmallFunction<void()> begin, SmallFunction<void(float)> apply, float duration);

  static Sequence NewSequence();
  // Runs `callback` once `seconds` of game time have passed (a pending wait): Kill drops it unrun,
  // Complete runs it at once. Linked to nothing, so give it a target (SetTarget) to have
  // Tweens::Kill(node) find it.
  static Tween DelayedCall(float seconds, TweenCallback callback) {
    return Custom(nullptr, nullptr, seconds).SetEase(Ease::Linear).OnComplete(std::move(callback));
  }

  // Ends every tween that animates `node` (sequences holding such a tween included). Returns how many.
  static int Kill(Node* node, bool complete = false);
  static int KillAll(bool complete = false);
  // Top-level tweens and sequences that have not ended.
  static std::size_t ActiveCount();
  static void ResetForTests();

  // Where tweens and their shared state live: blocks that finished tweens hand back for new ones.
  static BlockPool& Memory();

 private:
  template <class T>
  static T Lerp(const T& a, const T& b, float p) {
    if constexpr (std::is_same_v<T, std::int64_t>)
      return a + static_cast<std::int64_t>(std::llround(static_cast<double>(b - a) * p));
    else if constexpr (std::is_same_v<T, double>)
      return a + (b - a) * static_cast<double>(p);
    else
      return a + (b - a) * p;
  }
};

// ---------------------------------------------------------------------------------------------

template <class T>
Tween Tweens::To(SmallFunction<T()> getter, SmallFunction<void(const T&)> setter, const T& target, float duration) {
  struct Value {
    SmallFunction<T()> getter;
    SmallFunction<void(const T&)> setter;
    T start{}, target;
  };
  auto value = std::allocate_shared<Value>(BlockPoolAllocator<Value>(Memory()),
                                           Value{std::move(getter), std::move(setter), T{}, target});
  return Custom(
      [value] {
        if (value->getter) value->start = value->getter();
      },
      [value](float p) {
        if (value->setter) value->setter(Lerp(value->start, value->target, p));
      },
      duration);
}

template <class C>
Tween Tweens::Color(C* component, const glm::vec4& target, float duration) {
  Weak<C> weak(component);
  Tween t = To<glm::vec4>([weak] { return weak ? weak->color() : glm::vec4(0); },
                          [weak](const glm::vec4& c) {
                            if (C* x = weak.Get()) x->SetColor(c);
                          },
                          target, duration);
  if (component) t.SetTarget(component->node()).LinkTo(component);
  return t;
}

template <class C>
Tween Tweens::Fade(C* component, float targetAlpha, float duration) {
  Weak<C> weak(component);
  Tween t;
  if constexpr (requires(C& c) {
                  { c.alpha() } -> std::convertible_to<float>;
                  c.SetAlpha(1.0f);
                }) {
    t = To<float>([weak] { return weak ? weak->alpha() : 0.0f; },
                  [weak](const float& a) {
                    if (C* x = weak.Get()) x->SetAlpha(a);
                  },
                  targetAlpha, duration);
  } else {
    t = To<float>([weak] { return weak ? weak->color().a : 0.0f; },
                  [weak](const float& a) {
                    if (C* x = weak.Get()) {
                      glm::vec4 c = x->color();
                      c.a = a;
                      x->SetColor(c);
                    }
                  },
                  targetAlpha, duration);
  }
  if (component) t.SetTarget(component->node()).LinkTo(component);
  return t;
}

}  // namespace engine
