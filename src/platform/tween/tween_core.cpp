#include "platform/tween/tween_core.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/spare_storage.h"

namespace engine {
namespace {
constexpr double kEndTolerance = 1e-5;
}  // namespace

double TweenCore::TotalDuration() const {
  if (duration <= 0) return 0;
  if (loops < 0) return nested ? duration : std::numeric_limits<double>::infinity();
  return static_cast<double>(duration) * std::max(loops, 1);
}

bool TweenCore::Orphaned() const {
  if (hasLink && link.expired()) return true;
  if (!hasTarget) return false;
  // Destruction waits for the end of the frame; a node already doomed is left alone from now on.
  for (const Node* n = target.Get(); n; n = n->parent())
    if (n->IsDestroyPending()) return true;
  return !target.Get();
}

long TweenCore::LoopIndex(double t) const {
  if (duration <= 0) return 0;
  long index = static_cast<long>(std::floor(t / duration));
  double total = TotalDuration();
  if (!std::isinf(total)) index = std::min(index, static_cast<long>(std::max(loops, 1)) - 1);
  return std::max(index, 0L);
}

double TweenCore::LoopTime(long loop, double t) const {
  double local = std::clamp(t - static_cast<double>(loop) * duration, 0.0, static_cast<double>(duration));
  if (loopType == LoopType::Yoyo && loop % 2 == 1) local = duration - local;
  return local;
}

void TweenCore::RenderSpan(long loop, double from, double to, bool fire, bool loopStart) {
  if (loopStart && loop > 0 && loopType == LoopType::Restart) Rewind();
  RenderLoop(LoopTime(loop, to), LoopTime(loop, from), fire, loopStart);
}

void TweenCore::MoveTo(double to, bool fire) {
  to = std::clamp(to, 0.0, TotalDuration());
  bool first = !begun_;
  if (first) {
    begun_ = true;
    Begin();
  }
  double from = position;
  if (duration <= 0) {
    RenderLoop(0, 0, fire, first);
  } else if (to >= from) {
    long ia = LoopIndex(from), ib = LoopIndex(to);
    if (ia == ib) {
      RenderSpan(ia, from, to, fire, first);
    } else {
      RenderSpan(ia, from, static_cast<double>(ia + 1) * duration, fire, first);
      long i = ia + 1;
      if (ib - i > 2) i = ib - 1;  // a long stall: whole loops in between are not replayed
      for (; i < ib; ++i) RenderSpan(i, static_cast<double>(i) * duration, static_cast<double>(i + 1) * duration, fire, true);
      RenderSpan(ib, static_cast<double>(ib) * duration, to, fire, true);
    }
  } else {
    // Backwards only by Goto: straight to the spot, nothing fires on the way.
    RenderLoop(LoopTime(LoopIndex(to), to), LoopTime(LoopIndex(from), from), false, false);
  }
  position = to;
}

void TweenCore::Advance(double seconds) {
  if (Ended() || paused) return;
  if (state == State::Waiting) {
    delayLeft -= seconds;
    if (delayLeft > 0) return;
    seconds = -delayLeft;
    delayLeft = 0;
    state = State::Running;
  }
  double to = position + seconds;
  // Frame deltas are floats: a step that lands within a hair of the end is the end, so a 0.3 s tween
  // stepped by 0.1 s completes on the third frame whatever the rounding.
  if (TotalDuration() - to < kEndTolerance) to = TotalDuration();
  MoveTo(to, true);
  // A callback on the way may have ended it already.
  if (state == State::Running && position >= TotalDuration()) End(true);
}

void TweenCore::End(bool complete) {
  if (Ended()) return;
  if (!complete) {
    state = State::Killed;
    return;
  }
  double total = TotalDuration();
  if (std::isinf(total)) {
    // Endless: finish the loop it is in.
    long loop = LoopIndex(position);
    double end = static_cast<double>(loop + 1) * duration;
    if (!begun_) {
      begun_ = true;
      Begin();
    }
    RenderSpan(loop, position, end, false, false);
    position = end;
  } else {
    MoveTo(total, false);
  }
  state = State::Completed;
  auto callback = std::move(onComplete);
  onComplete = nullptr;
  if (callback) callback();
}

// ---------------------------------------------------------------------------------------------

float TweenCore::Progress(double t) const {
  return duration > 0 ? Evaluate(ease, static_cast<float>(t / duration)) : 1.0f;
}

void FunctionTween::RenderLoop(double t, double /*prev*/, bool /*fire*/, bool /*loopStart*/) {
  if (apply_) apply_(Progress(t));
}

void FunctionTween::Release() {
  TweenCore::Release();
  begin_ = nullptr;
  apply_ = nullptr;
}

// ---------------------------------------------------------------------------------------------

namespace {
constexpr std::size_t kSpareItemLists = 256;
// Room in every list: the game's sequences place a handful of steps. A list that had to grow in
// play would do so whenever it came to a longer sequence than before.
constexpr std::size_t kItemsKept = 8;
// Lists made at once, at least, when none is spare.
constexpr std::size_t kListBatch = 32;
std::size_t itemListsMade = 0;
}  // namespace

std::vector<std::vector<SequenceCore::Item>>& SequenceCore::SpareItemLists() {
  static auto& lists = *new std::vector<std::vector<Item>>();  // outlives every sequence
  return lists;
}

SequenceCore::SequenceCore() {
  ease = Ease::Linear;
  auto& spare = SpareItemLists();
  if (spare.empty()) {
    // As many again as were made so far: the lists grow as a vector's storage does, so that a new
    // high of sequences running together seldom has to make more.
    const std::size_t batch = std::clamp(itemListsMade, kListBatch, kSpareItemLists);
    spare.reserve(kSpareItemLists);
    for (std::size_t i = 0; i < batch; ++i) spare.emplace_back().reserve(kItemsKept);
    itemListsMade += batch;
  }
  items_ = std::move(spare.back());
  spare.pop_back();
  if (items_.capacity() < kItemsKept) items_.reserve(kItemsKept);
}

SequenceCore::~SequenceCore() {
  items_.clear();
  if (items_.capacity() > 0) KeepSpare(SpareItemLists(), std::move(items_), kSpareItemLists);
}

bool SequenceCore::Place(double at, const std::shared_ptr<TweenCore>& child) {
  if (!child || child.get() == this || child->nested || child->Ended() || Ended()) return false;
  child->nested = true;
  child->paused = false;
  child->state = State::Running;
  double start = std::max(0.0, at) + child->delay;
  items_.push_back({start, child, nullptr});
  lastStart = std::max(0.0, at);
  duration = static_cast<float>(std::max(static_cast<double>(duration), start + child->TotalDuration()));
  return true;
}

void SequenceCore::PlaceCallback(double at, TweenCallback callback) {
  if (Ended() || !callback) return;
  at = std::max(0.0, at);
  items_.push_back({at, nullptr, std::move(callback)});
  duration = static_cast<float>(std::max(static_cast<double>(duration), at));
}

void SequenceCore::Prepend(double seconds) {
  if (seconds <= 0) return;
  for (Item& item : items_) item.start += seconds;
  lastStart += seconds;
  duration += static_cast<float>(seconds);
}

bool SequenceCore::Orphaned() const {
  if (TweenCore::Orphaned()) return true;
  for (const Item& item : items_)
    if (item.child && item.child->Orphaned()) return true;
  return false;
}

bool SequenceCore::Animates(const Node* node) const {
  if (TweenCore::Animates(node)) return true;
  for (const Item& item : items_)
    if (item.child && item.child->Animates(node)) return true;
  return false;
}

void SequenceCore::Release() {
  TweenCore::Release();
  for (Item& item : items_)
    if (item.child) item.child->Release();
  items_.clear();
}

void SequenceCore::RenderLoop(double t, double prev, bool fire, bool loopStart) {
  double d = duration;
  auto eased = [&](double x) { return d > 0 ? static_cast<double>(Evaluate(ease, static_cast<float>(x / d))) * d : 0.0; };
  double pos = eased(t), prevPos = eased(prev);
  // A callback or a nested completion may kill the sequence (or place more in it): index by number,
  // hold what is used (a callback runs from a copy), and stop as soon as it has ended.
  if (pos >= prevPos) {
    for (std::size_t i = 0; i < items_.size() && !Ended(); ++i) {
      const double start = items_[i].start;
      if (items_[i].callback) {
        bool due = (start > prevPos || (loopStart && start == prevPos)) && start <= pos;
        if (due && fire) TweenCallback(items_[i].callback)();
        continue;
      }
      std::shared_ptr<TweenCore> held = items_[i].child;
      TweenCore& child = *held;
      double total = child.TotalDuration();
      if (pos < start) continue;  // not reached yet
      if (child.begun() && child.position >= total && prevPos >= start + total && !loopStart) continue;
      child.MoveTo(pos - start, fire);
      if (child.position >= total && child.state == State::Running) {
        child.state = State::Completed;
        if (fire && child.onComplete) {
          auto callback = child.onComplete;
          callback();
        }
      }
    }
  } else {
    for (std::size_t i = items_.size(); i-- > 0 && !Ended();) {
      if (i >= items_.size()) continue;
      const double start = items_[i].start;
      if (items_[i].callback) {
        if (fire && start >= pos && start < prevPos) TweenCallback(items_[i].callback)();
        continue;
      }
      std::shared_ptr<TweenCore> held = items_[i].child;
      TweenCore& child = *held;
      if (!child.begun()) continue;
      double total = child.TotalDuration();
      if (pos >= start + total) continue;  // still past its end
      if (prevPos <= start && child.position <= 0) continue;
      child.MoveTo(std::max(0.0, pos - start), false);
      if (child.position < total) child.state = State::Running;
    }
  }
}

void SequenceCore::Rewind() {
  for (std::size_t i = items_.size(); i-- > 0;) {
    Item& item = items_[i];
    if (!item.child || !item.child->begun()) continue;
    item.child->MoveTo(0, false);
    item.child->state = State::Running;
  }
}

}  // namespace engine
