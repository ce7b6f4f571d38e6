/*
 * Forwards calls on Tween and Sequence handles to the shared core behind them; setters return the
 * handle so calls chain. An empty handle ignores changes and reads as inactive with zero duration.
 * Kill, Goto, Pause and Play also leave a nested tween alone, because its sequence moves its
 * playhead. Sequence calls cast the core to SequenceCore and then place tweens or callbacks at
 * times in seconds.
 */
#include <cmath>

#include "platform/log.h"
#include "platform/tween/tween_core.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
  if (core_) core_->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (core_) {
    // Only -1 means endless; 0 or -3 becomes a single loop.
    core_->loops = loops == -1 ? -1 : std::max(loops, 1);
    core_->loopType = type;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Setting the delay again while waiting restarts the wait in full. Once nested, the start is
  // fixed, since the sequence added the delay when it placed the tween.
  if (core_ && core_->state == TweenCore::State::Waiting && !core_->nested) {
    core_->delay = std::max(seconds, 0.0f);
    core_->delayLeft = core_->delay;
  }
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (core_) core_->unscaled = unscaled;
  return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
  if (core_ && !core_->Ended()) core_->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::SetTarget(Node* node) {
  if (core_ && node) {
    core_->target = Weak<Node>(node);
    core_->hasTarget = true;
  }
  return *this;
}

Tween& Tween::LinkTo(const Component* component) {
  if (core_ && component) {
    core_->link = component->LifeToken();
    // The flag tells a tween that was never linked from one whose component is gone: an unset weak
    // pointer reads as expired too.
    core_->hasLink = true;
  }
  return *this;
}

void Tween::Kill(bool complete) {
  if (core_ && !core_->nested) core_->End(complete);
}

void Tween::Goto(float seconds, bool andPlay) {
  if (!core_ || core_->nested || core_->Ended()) return;
  core_->delayLeft = 0;
  core_->state = TweenCore::State::Running;
  core_->MoveTo(std::max(0.0f, seconds), false);
  core_->paused = !andPlay;
  // Landing on the end completes the tween even when andPlay is false. Goto(5) on a single 2 s
  // loop is clamped to 2 and runs onComplete here.
  if (core_->position >= core_->TotalDuration()) core_->End(true);
}

void Tween::Pause() {
  if (core_ && !core_->nested) core_->paused = true;
}

void Tween::Play() {
  if (core_ && !core_->nested) core_->paused = false;
}

bool Tween::IsActive() const { return core_ && !core_->Ended(); }
bool Tween::IsPlaying() const { return IsActive() && !core_->paused; }
bool Tween::IsComplete() const { return core_ && core_->state == TweenCore::State::Completed; }

float Tween::Duration(bool includeLoops) const {
  if (!core_) return 0;
  return includeLoops ? static_cast<float>(core_->TotalDuration()) : core_->duration;
}

float Tween::Elapsed() const { return core_ ? static_cast<float>(core_->position) : 0.0f; }

// ---------------------------------------------------------------------------------------------

namespace {

// Casting a null pointer gives null, so callers need no separate check for an empty handle.
SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& core) { return dynamic_cast<SequenceCore*>(core.get()); }

void Place(const std::shared_ptr<TweenCore>& seqCore, double at, const Tween& tween, const char* what) {
  SequenceCore* seq = AsSequence(seqCore);
  if (!seq) return;
  if (!seq->Place(at, tween.core()))
    log::Warning(std::string("Sequence::") + what +
                 ": the tween was not placed (empty, ended, or already in a sequence); place each tween once, "
                 "right after creating it");
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
  if (auto* seq = AsSequence(core_)) Place(core_, seq->duration, tween, "Append");
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  // After appending 1 s and 2 s tweens without delays, lastStart is 1, so a joined tween starts at
  // 1 s beside the second.
  if (auto* seq = AsSequence(core_)) Place(core_, seq->lastStart, tween, "Join");
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  Place(core_, atSeconds, tween, "Insert");
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto* seq = AsSequence(core_)) seq->Prepend(seconds);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* seq = AsSequence(core_); seq && seconds > 0) seq->Extend(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
  // A callback leaves lastStart as it was, so a following Join still lines up with the last placed
  // tween.
  if (auto* seq = AsSequence(core_)) seq->PlaceCallback(seq->duration, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, TweenCallback callback) {
  if (auto* seq = AsSequence(core_)) seq->PlaceCallback(atSeconds, std::move(callback));
  return *this;
}

}  // namespace engine
