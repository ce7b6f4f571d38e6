#include "platform/loop.h"

namespace engine {

// The desktop and headless runs own their thread: the loop simply runs to its end.
void FrameLoop::RunThen(std::uint64_t maxFrames, double maxSeconds, std::function<void(std::uint64_t)> done) {
  const std::uint64_t frames = Run(maxFrames, maxSeconds);
  if (done) done(frames);
}

}  // namespace engine
