/*
 * Update hands the real time to Tick, which counts frames, closes a window when its time is up and
 * stores the rate in a ring. The decision rests on the ring's mean, so a single slow window weighs
 * only an eighth.
 */
#include "presentation/resolution/ResolutionManager.h"

#include "core/text/TextFormat.h"
#include "platform/camera.h"
#include "platform/loop.h"
#include "platform/resources.h"

TIDY_REGISTER_COMPONENT(ResolutionManager)

void ResolutionManager::Awake() {
  SingletonMonoBehavior<ResolutionManager>::Awake();
  Log(TextFormat::Format("now ResolutionRatio width:{0} height:{1}", engine::Screen::width(), engine::Screen::height()));
}

void ResolutionManager::Update() { Tick(engine::Time::realtimeSinceStartup()); }

void ResolutionManager::Tick(double now) {
  ++i_Frames;
  if (now > f_LastInterval + f_UpdateInterval) {
    f_Fps = static_cast<float>(i_Frames / (now - f_LastInterval));
    i_Frames = 0;
    f_LastInterval = static_cast<float>(now);
    fpsArray[fpsIndex] = f_Fps;
    fpsIndex = (fpsIndex + 1) % fpsArrayLen;
  }
  // MeanFps divides by all eight slots, so unfilled ones count as zero. Ticking from startup, the
  // ring fills in a little over 4 seconds, well before this test opens.
  if (now > 10.0 && MeanFps() < standardFPS) CheckResolution();
}

float ResolutionManager::MeanFps() const {
  float sum = 0;
  for (float f : fpsArray) sum += f;
  return sum / fpsArrayLen;
}

void ResolutionManager::CheckResolution() {
  // A fixed-step run's frame rate is its step, not the device's: nothing to adapt to.
  if (engine::FrameLoop* loop = engine::FrameLoop::Current(); loop && loop->backend() && loop->backend()->IsHeadless())
    return;
  const int w = engine::Screen::width(), h = engine::Screen::height();
  if (w <= 720) return;
  // Keeps the aspect ratio: 1080 x 1920 becomes 720 x 1280. The multiplication comes first to
  // avoid losing the fraction.
  const int newHeight = static_cast<int>(static_cast<long long>(h) * 720 / w);
  if (newHeight >= h) return;
  Log(TextFormat::Format("reduce ResolutionRatio width:{0} height:{1}", 720, newHeight));
  engine::Screen::SetResolution(720, newHeight, true);
}
