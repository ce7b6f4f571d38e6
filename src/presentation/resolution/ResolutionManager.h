#pragma once
// Measures the frame rate in half-second windows and, when the last eight windows average under 25
// frames per second after the first 10 seconds, lowers the rendering resolution once to 720 wide.
#include "core/SingletonMonoBehavior.h"

class ResolutionManager : public SingletonMonoBehavior<ResolutionManager> {
  TIDY_COMPONENT("ResolutionManager")
  TIDY_TYPE_NAME("ResolutionManager")

 public:
  static constexpr int fpsArrayLen = 8;
  static constexpr int standardFPS = 25;

  float f_UpdateInterval = 0.5f;
  float FPS() const { return f_Fps; }

  void Awake() override;
  void Update() override;

  // One frame at this real time since start (Update passes the clock's; tests pass their own).
  void Tick(double realtimeSinceStartup);
  float MeanFps() const;

 private:
  void CheckResolution();

  float f_LastInterval = 0;
  int i_Frames = 0;
  float f_Fps = 0;
  float fpsArray[fpsArrayLen] = {};
  int fpsIndex = 0;
};
