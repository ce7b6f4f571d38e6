#include <algorithm>

#include "platform/block_pool.h"
#include "platform/log.h"
#include "platform/loop.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // A routine that throws ends; the game goes on.
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    log::Error(std::string("Routine: a routine ended with an exception: ") + e.what());
  } catch (...) {
    log::Error("Routine: a routine ended with an unknown exception");
  }
}

namespace {
BlockPool& RoutineMemory() {
  static BlockPool& pool = BlockPool::Leaked();  // a routine may be dropped while statics go
  return pool;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t bytes) { return RoutineMemory().Allocate(bytes); }

void Routine::promise_type::operator delete(void* frame, std::size_t bytes) { RoutineMemory().Free(frame, bytes); }

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  waitFrame = true;
  waitUntil = 0;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  waitFrame = false;
  waitUntil = Time::time() + w.seconds;
  return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(o.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

RoutineRunner::~RoutineRunner() { StopAll(); }

RoutineRunner& RoutineRunner::Main() {
  static RoutineRunner fallback;  // for code that runs with no frame loop (tools, some tests)
  FrameLoop* loop = FrameLoop::Current();
  return loop ? loop->routines() : fallback;
}

bool RoutineRunner::Resume(Entry& e) {
  e.handle.resume();
  return !e.handle.done();
}

std::size_t RoutineRunner::NameIndex(std::string_view name) {
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return i;
  // Names made up on the fly (with an id in them) must not pile up: past a few dozen, a name no
  // running routine carries makes room.
  constexpr std::size_t kKeptNames = 64;
  if (names_.size() >= kKeptNames)
    for (std::size_t i = 0; i < names_.size(); ++i) {
      bool used = false;
      for (const Entry& e : routines_) used = used || (e.handle && e.name == i);
      if (!used) {
        names_[i].assign(name);
        return i;
      }
    }
  names_.emplace_back(name);
  return names_.size() - 1;
}

RoutineId RoutineRunner::Start(Routine routine, std::string_view name, Node* owner) {
  Routine::Handle h = routine.release();
  if (!h) return 0;
  Entry e{nextId_++, NameIndex(name), h, Weak<Node>(owner), owner != nullptr, Time::frameCount()};
  // The first step runs at once, as the caller expects its effects before Start returns.
  if (!Resume(e)) {
    h.destroy();
    return e.id;
  }
  routines_.push_back(std::move(e));
  return routines_.back().id;
}

bool RoutineRunner::Stop(RoutineId id) {
  for (auto& e : routines_)
    if (e.id == id && e.handle) {
      e.handle.destroy();
      e.handle = {};
      return true;
    }
  return false;
}

int RoutineRunner::StopByName(const std::string& name) {
  int n = 0;
  for (auto& e : routines_)
    if (e.handle && names_[e.name] == name) {
      e.handle.destroy();
      e.handle = {};
      ++n;
    }
  return n;
}

void RoutineRunner::StopAll() {
  for (auto& e : routines_)
    if (e.handle) e.handle.destroy();
  routines_.clear();
}

bool RoutineRunner::IsRunning(RoutineId id) const {
  for (auto& e : routines_)
    if (e.id == id && e.handle) return true;
  return false;
}

void RoutineRunner::Step() {
  const std::size_t count = routines_.size();  // routines started during this step wait
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = routines_[i];
    if (!e.handle) continue;
    if (e.hasOwner) {
      Node* owner = e.owner.Get();
      if (!owner || !owner->activeInHierarchy() || owner->IsDestroyPending()) {
        e.handle.destroy();
        e.handle = {};
        continue;
      }
    }
    auto& p = e.handle.promise();
    bool ready = p.waitFrame ? Time::frameCount() > e.lastFrame : Time::time() + 1e-9 >= p.waitUntil;
    if (!ready) continue;
    e.lastFrame = Time::frameCount();
    Routine::Handle h = e.handle;
    if (!Resume(routines_[i])) {
      // Re-find: the routine may have started others and moved the vector.
      for (auto& x : routines_)
        if (x.handle == h) {
          x.handle.destroy();
          x.handle = {};
        }
    }
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const Entry& e) { return !e.handle; }),
                  routines_.end());
}

}  // namespace engine
