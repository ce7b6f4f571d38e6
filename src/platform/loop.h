#pragma once
// Frame loop facility: game time, stepwise routines and the order of one frame.
//
// The order of one frame is written once, in platform/loop/frame_loop.cpp:
//   1. Input          the backend pumps its events (touch, mouse, keys, window)
//   2. Physics        trigger contacts, delivered before any Update
//   3. Update         component Start/Update (the game's managers run here: timers, value flush)
//   4. Routines       stepwise routines whose wait is over
//   5. Tweens
//   6. LateUpdate     cameras and anything that follows what moved this frame
//   7. Destroy        deferred destructions
//   8. Commit         the preference store's one transaction for the frame
//   9. Render         the desktop backend draws; headless does nothing
// Services (physics, tweens, store, renderer) hook into their phase with AddPhaseHook.
#include "platform/loop/coroutine_compat.h"
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"

namespace engine {

// Game time of the current frame. Written by the frame loop only.
class Time {
 public:
  static float deltaTime() { return deltaTime_; }                    // scaled; 0 while paused
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  static double time() { return time_; }                             // scaled seconds since start
  static double unscaledTime() { return unscaledTime_; }
  static double realtimeSinceStartup() { return realtime_; }        // wall seconds since start
  static std::uint64_t frameCount() { return frameCount_; }
  static void ResetForTests();

 private:
  friend class FrameLoop;
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float timeScale_ = 1;
  static inline double time_ = 0;
  static inline double unscaledTime_ = 0;
  static inline double realtime_ = 0;
  static inline std::uint64_t frameCount_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Stepwise routines (C++20 coroutines). A routine suspends with
//   co_await NextFrame{};          resume in the next frame
//   co_await WaitSeconds{0.1f};    resume once that much game (scaled) time has passed
// and ends by returning. A routine started on an owner node stops when that node is destroyed or
// becomes inactive.
struct NextFrame {};
struct WaitSeconds {
  float seconds;
};

class Routine {
 public:
  struct promise_type {
    double waitUntil = 0;  // game time
    bool waitFrame = false;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitSeconds w);
    // Routine frames come from a pool of the routine subsystem: starting one on an event (a sale,
    // a pickup) costs no heap call once the game has warmed up.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* frame, std::size_t bytes);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();
  Handle release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

using RoutineId = std::uint64_t;

// Runs routines; one per frame loop. The first step runs inside Start().
class RoutineRunner {
 public:
  ~RoutineRunner();
  RoutineId Start(Routine routine, std::string_view name = {}, Node* owner = nullptr);
  bool Stop(RoutineId id);
  int StopByName(const std::string& name);  // number stopped
  void StopAll();
  bool IsRunning(RoutineId id) const;
  std::size_t Count() const { return routines_.size(); }
  void Step();  // resumes every routine whose wait is over (the Routines phase)

  static RoutineRunner& Main();  // the runner the frame loop steps

 private:
  struct Entry {
    RoutineId id;
    std::size_t name;  // in names_
    Routine::Handle handle;
    Weak<Node> owner;
    bool hasOwner;
    std::uint64_t lastFrame;  // frame of the last step: a NextFrame wait never resumes in the same frame
  };
  bool Resume(Entry& e);  // false when finished
  std::size_t NameIndex(std::string_view name);
  std::vector<Entry> routines_;
  // Every name a routine was started under, kept once: routines are started by the same few names
  // over and over, and a name kept in each entry would be a heap call each time it is long.
  std::vector<std::string> names_;
  RoutineId nextId_ = 1;
};

// ---------------------------------------------------------------------------------------------
enum class Phase { Input, Physics, Update, Routines, Tweens, LateUpdate, Destroy, Commit, Render, Count };

// What drives the loop: the headless backend (fixed step, no sleeping) or the desktop one (SDL2).
class Backend {
 public:
  virtual ~Backend() = default;
  // Seconds since the previous frame (headless: the fixed step). Called once per frame, first.
  virtual double NextFrameDelta() = 0;
  // Pumps window and input events; false when the program must end (window closed).
  virtual bool PumpEvents() = 0;
  // Draws and presents the frame (the Render phase).
  virtual void Render() {}
  virtual bool IsHeadless() const = 0;
};

class FrameLoop {
 public:
  // A stall longer than this (debugger, window drag) is not passed on as one huge step.
  static constexpr double kMaxFrameDelta = 1.0 / 3.0;

  explicit FrameLoop(Scene& scene, Backend* backend = nullptr);
  ~FrameLoop();

  static FrameLoop* Current();

  using HookId = int;
  HookId AddPhaseHook(Phase phase, std::function<void()> hook);
  void RemovePhaseHook(HookId id);

  // One frame with the given real seconds since the last one (capped, then scaled by the time scale).
  void Step(double realDelta);
  // Runs frames from the backend until it asks to stop or `maxFrames` (0: no limit) or `maxSeconds`
  // of game time (0: no limit) are reached. Returns the number of frames run.
  // A termination signal (see InstallQuitSignals) ends it after the frame in progress.
  std::uint64_t Run(std::uint64_t maxFrames = 0, double maxSeconds = 0);
  // Runs frames as Run does, then calls `done` with the number run. On the desktop and headless it
  // returns after `done`. In the browser, where the page must get control back between frames, it
  // returns at once and the page's animation frames drive the loop until `done`
  // (loop/frame_loop_run_web.cpp); what the frames use must then outlive the caller's scope.
  void RunThen(std::uint64_t maxFrames, double maxSeconds, std::function<void(std::uint64_t frames)> done);

  // One run's limits and what it has done so far; RunOneFrame runs its next frame, or answers false
  // (running none) once the run is over. Run and the platforms' runners are loops over it.
  struct RunProgress {
    std::uint64_t maxFrames = 0;
    double maxSeconds = 0;
    double startTime = 0;
    std::uint64_t frames = 0;
  };
  RunProgress BeginRun(std::uint64_t maxFrames, double maxSeconds);
  bool RunOneFrame(RunProgress& run);
  void RequestQuit() { quit_ = true; }

  // SIGTERM, SIGINT and SIGHUP then ask every running loop to stop, so the program ends through its
  // destructors (the save's last changes written) instead of dying mid-frame.
  static void InstallQuitSignals();
  static bool QuitSignalled();

  Scene& scene() { return scene_; }
  Backend* backend() { return backend_; }
  // The desktop backend needs the scene before it exists, so the loop may be given one later.
  void SetBackend(Backend* backend) { backend_ = backend; }
  RoutineRunner& routines() { return routines_; }

 private:
  void RunPhase(Phase phase);
  Scene& scene_;
  Backend* backend_;
  RoutineRunner routines_;
  struct Hook {
    HookId id;
    Phase phase;
    std::shared_ptr<std::function<void()>> fn;
  };
  std::vector<Hook> hooks_;
  HookId nextHook_ = 1;
  bool quit_ = false;
  FrameLoop* previous_ = nullptr;
};

}  // namespace engine
