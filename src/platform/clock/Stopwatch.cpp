/*
 * Adds up steady-clock time over the spans between Start and Stop; Elapsed counts a span still
 * open without ending it.
 */
#include "platform/clock.h"

namespace engine {

void Stopwatch::Start() {
  // Moving startedAt_ during a run would drop the time already measured.
  if (running_) return;
  startedAt_ = SteadyClock::now();
  running_ = true;
}

void Stopwatch::Stop() {
  if (!running_) return;
  accumulated_ += SteadyClock::now() - startedAt_;
  running_ = false;
}

void Stopwatch::Reset() {
  accumulated_ = {};
  running_ = false;
}

void Stopwatch::Restart() {
  Reset();
  Start();
}

double Stopwatch::Elapsed() const {
  auto total = accumulated_;
  if (running_) total += SteadyClock::now() - startedAt_;
  return std::chrono::duration<double>(total).count();
}

Stopwatch Stopwatch::StartNew() {
  Stopwatch watch;
  watch.Start();
  return watch;
}

}  // namespace engine
