#include <emscripten.h>

#include <memory>

#include "platform/loop.h"

namespace engine {
namespace {

struct WebRun {
  FrameLoop* loop;
  FrameLoop::RunProgress progress;
  std::function<void(std::uint64_t)> done;
};

// A drawn run takes one frame per animation frame of the page. A headless run (the bot or a script in
// the page, fast-forwarded) has no picture to wait for: it takes as many fixed steps as fit in a slice
// of the animation frame, leaving the page the rest to stay responsive.
constexpr double kHeadlessSliceMs = 12.0;

void Tick(void* arg) {
  auto* run = static_cast<WebRun*>(arg);
  const bool headless = run->loop->backend() && run->loop->backend()->IsHeadless();
  const double start = emscripten_get_now();
  do {
    if (!run->loop->RunOneFrame(run->progress)) {
      emscripten_cancel_main_loop();
      std::unique_ptr<WebRun> finished(run);
      if (finished->done) finished->done(finished->progress.frames);
      return;
    }
  } while (headless && emscripten_get_now() - start < kHeadlessSliceMs);
}

}  // namespace

void FrameLoop::RunThen(std::uint64_t maxFrames, double maxSeconds, std::function<void(std::uint64_t)> done) {
  auto* run = new WebRun{this, BeginRun(maxFrames, maxSeconds), std::move(done)};
  // 0 frames per second: the browser's animation frames; 0: return to the caller, no endless loop.
  emscripten_set_main_loop_arg(&Tick, run, 0, 0);
}

}  // namespace engine
