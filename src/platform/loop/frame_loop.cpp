#include <signal.h>

#include <algorithm>
#include <chrono>
#include <csignal>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/loop.h"

namespace engine {

// The order of one frame. Everything the game does in a frame happens inside one of these phases;
// change the order here and nowhere else.
//   Input       backend events (already pumped by Run before Step; hooks see fresh input)
//   Physics     trigger contacts: OnTriggerEnter reaches components before their Update
//   Update      Start/Update of active components (the game's managers: timers, then the value flush)
//   Routines    stepwise routines whose wait is over
//   Tweens      tween service
//   LateUpdate  followers (cameras) see where everything ended up
//   Destroy     deferred destructions: nothing disappears in the middle of a frame
//   Commit      the preference store writes the frame's changes in one transaction
//   Render      draw (desktop backend)

namespace {
std::vector<FrameLoop*>& LoopStack() {
  static std::vector<FrameLoop*> stack;
  return stack;
}
}  // namespace

void Time::ResetForTests() {
  deltaTime_ = unscaledDeltaTime_ = 0;
  timeScale_ = 1;
  time_ = unscaledTime_ = realtime_ = 0;
  frameCount_ = 0;
}

FrameLoop::FrameLoop(Scene& scene, Backend* backend) : scene_(scene), backend_(backend) {
  LoopStack().push_back(this);
}

FrameLoop::~FrameLoop() {
  routines_.StopAll();
  auto& st = LoopStack();
  st.erase(std::remove(st.begin(), st.end(), this), st.end());
}

FrameLoop* FrameLoop::Current() { return LoopStack().empty() ? nullptr : LoopStack().back(); }

FrameLoop::HookId FrameLoop::AddPhaseHook(Phase phase, std::function<void()> hook) {
  HookId id = nextHook_++;
  hooks_.push_back({id, phase, std::make_shared<std::function<void()>>(std::move(hook))});
  return id;
}

void FrameLoop::RemovePhaseHook(HookId id) {
  for (auto& h : hooks_)
    if (h.id == id) h.fn = nullptr;  // cleared, not erased: a hook may remove itself while running
}

void FrameLoop::RunPhase(Phase phase) {
  const std::size_t count = hooks_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (hooks_[i].phase == phase && hooks_[i].fn) {
      // Shared, not copied (a copy would allocate each frame): the hook may add hooks and move the
      // vector, or remove itself, while it runs.
      std::shared_ptr<std::function<void()>> fn = hooks_[i].fn;
      (*fn)();
    }
}

void FrameLoop::Step(double realDelta) {
  double unscaled = std::clamp(realDelta, 0.0, kMaxFrameDelta);
  Time::unscaledDeltaTime_ = float(unscaled);
  Time::deltaTime_ = float(unscaled * Time::timeScale_);
  Time::unscaledTime_ += unscaled;
  Time::time_ += Time::deltaTime_;
  Time::realtime_ += realDelta;
  ++Time::frameCount_;
  Clock::BeginFrame();

  RunPhase(Phase::Input);
  RunPhase(Phase::Physics);
  scene_.RunUpdate();
  RunPhase(Phase::Update);
  RunPhase(Phase::Routines);
  routines_.Step();
  RunPhase(Phase::Tweens);
  scene_.RunLateUpdate();
  RunPhase(Phase::LateUpdate);
  RunPhase(Phase::Destroy);
  scene_.FlushDestroyed();
  RunPhase(Phase::Commit);
  RunPhase(Phase::Render);
  if (backend_) backend_->Render();
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](const Hook& h) { return !h.fn; }), hooks_.end());
  Clock::EndFrame();
}

namespace {
volatile std::sig_atomic_t quitSignal = 0;
extern "C" void OnQuitSignal(int) { quitSignal = 1; }
}  // namespace

void FrameLoop::InstallQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool FrameLoop::QuitSignalled() { return quitSignal != 0; }

FrameLoop::RunProgress FrameLoop::BeginRun(std::uint64_t maxFrames, double maxSeconds) {
  quit_ = false;
  // Real seconds: a paused game still ends.
  return RunProgress{maxFrames, maxSeconds, Time::unscaledTime(), 0};
}

bool FrameLoop::RunOneFrame(RunProgress& run) {
  if (!backend_) {
    log::Error("FrameLoop::Run: no backend; call Step() directly or give the loop a backend");
    return false;
  }
  if (quit_ || QuitSignalled()) return false;
  if (run.maxFrames && run.frames >= run.maxFrames) return false;
  if (run.maxSeconds > 0 && Time::unscaledTime() - run.startTime >= run.maxSeconds - 1e-9) return false;
  const double dt = backend_->NextFrameDelta();
  if (!backend_->PumpEvents()) return false;
  Step(dt);
  ++run.frames;
  return true;
}

std::uint64_t FrameLoop::Run(std::uint64_t maxFrames, double maxSeconds) {
  RunProgress run = BeginRun(maxFrames, maxSeconds);
  while (RunOneFrame(run)) {
  }
  return run.frames;
}

}  // namespace engine
