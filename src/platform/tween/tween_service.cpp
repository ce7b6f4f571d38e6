#include "platform/tween/tween_service.h"

#include <algorithm>

#include "platform/loop.h"

namespace engine {

TweenService& TweenService::Instance() {
  static TweenService service;
  return service;
}

TweenService::TweenService() {
  // Each list would otherwise grow at every new high of tweens running together, now and then for as
  // long as the game runs.
  active_.reserve(kTweensKept);
  incoming_.reserve(kTweensKept);
  ended_.reserve(kTweensKept);
}

void TweenService::Add(std::shared_ptr<TweenCore> core) {
  (stepping_ ? incoming_ : active_).push_back(std::move(core));
}

void TweenService::Step(double deltaTime, double unscaledDeltaTime) {
  stepping_ = true;
  // Completions may create, kill or nest tweens: new ones wait in `incoming_`, and the list itself is
  // only compacted after the pass.
  for (std::size_t i = 0; i < active_.size(); ++i) {
    std::shared_ptr<TweenCore> core = active_[i];
    if (core->nested || core->Ended()) continue;
    if (core->Orphaned()) {
      core->End(false);
      continue;
    }
    core->Advance(core->unscaled ? unscaledDeltaTime : deltaTime);
  }
  stepping_ = false;
  std::vector<std::shared_ptr<TweenCore>> ended = std::move(ended_);
  std::erase_if(active_, [&](const std::shared_ptr<TweenCore>& c) {
    if (c->nested) return true;
    if (!c->Ended()) return false;
    ended.push_back(c);
    return true;
  });
  for (auto& c : ended) c->Release();
  ended.clear();
  ended_ = std::move(ended);
  active_.insert(active_.end(), incoming_.begin(), incoming_.end());
  incoming_.clear();
}

template <class F>
void TweenService::ForEachTopLevel(F&& f) {
  // A snapshot, because a completion run by `f` may add tweens to either list.
  std::vector<std::shared_ptr<TweenCore>> local;
  std::vector<std::shared_ptr<TweenCore>>& all = walking_ ? local : walk_;
  const bool outer = !walking_;
  walking_ = true;
  // The walk list keeps room for both lists whole: assign() would grow it to the exact count, again
  // at every new high of tweens running together.
  if (outer) all.reserve(active_.capacity() + incoming_.capacity());
  all.assign(active_.begin(), active_.end());
  all.insert(all.end(), incoming_.begin(), incoming_.end());
  for (auto& c : all)
    if (!c->nested && !c->Ended()) f(*c);
  all.clear();
  if (outer) walking_ = false;
}

int TweenService::Kill(const Node* node, bool complete) {
  int count = 0;
  ForEachTopLevel([&](TweenCore& c) {
    if (node && !c.Animates(node)) return;
    if (c.Ended()) return;  // ended by an earlier completion in this same call
    c.End(complete);
    ++count;
  });
  return count;
}

std::size_t TweenService::ActiveCount() const {
  auto live = [](const std::shared_ptr<TweenCore>& c) { return !c->nested && !c->Ended(); };
  return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), live) +
                                  std::count_if(incoming_.begin(), incoming_.end(), live));
}

void TweenService::Clear() {
  for (auto& c : active_) c->Release();
  for (auto& c : incoming_) c->Release();
  active_.clear();
  incoming_.clear();
}

// ---------------------------------------------------------------------------------------------
// The static face.

void Tweens::Install(FrameLoop& loop) {
  // A loop cannot be asked whether it still lives, so earlier hooks are not removed: they go quiet
  // because only the newest installation steps.
  TweenService& s = TweenService::Instance();
  int generation = ++s.hookGeneration;
  loop.AddPhaseHook(Phase::Tweens, [generation] {
    TweenService& service = TweenService::Instance();
    if (service.hookGeneration == generation) service.Step(Time::deltaTime(), Time::unscaledDeltaTime());
  });
}

void Tweens::Step(float deltaTime, float unscaledDeltaTime) { TweenService::Instance().Step(deltaTime, unscaledDeltaTime); }

BlockPool& Tweens::Memory() {
  static BlockPool& pool = BlockPool::Leaked();  // handles may be let go while statics are torn down
  return pool;
}

Tween Tweens::Custom(SmallFunction<void()> begin, SmallFunction<void(float)> apply, float duration) {
  auto core = MakeTweenCore<FunctionTween>(std::move(begin), std::move(apply));
  core->duration = std::max(duration, 0.0f);
  TweenService::Instance().Add(core);
  return Tween(core);
}

Sequence Tweens::NewSequence() {
  auto core = MakeTweenCore<SequenceCore>();
  TweenService::Instance().Add(core);
  return Sequence(core);
}

int Tweens::Kill(Node* node, bool complete) {
  if (!node) return 0;
  return TweenService::Instance().Kill(node, complete);
}

int Tweens::KillAll(bool complete) { return TweenService::Instance().Kill(nullptr, complete); }

std::size_t Tweens::ActiveCount() { return TweenService::Instance().ActiveCount(); }

void Tweens::ResetForTests() {
  TweenService& s = TweenService::Instance();
  s.Clear();
  ++s.hookGeneration;  // a hook left on an old loop stays quiet
}

}  // namespace engine
