#pragma once
// The single input reader. Each frame it reads the touches (handheld devices) or the mouse
// (elsewhere) and turns them into the touch events of the bus, telling touches that began on the UI
// from those that began in the world; two-finger pinches and the scroll wheel become zoom events.
// While the idle timer runs, 120 s without a touch start asks for an interstitial advertisement.
// On a desktop the WASD and arrow keys steer as well.
#include <cstdint>
#include <glm/glm.hpp>

#include "core/SingletonMonoBehavior.h"
#include "presentation/input/KeyboardSteering.h"

class TouchScreen : public SingletonMonoBehavior<TouchScreen> {
  TIDY_COMPONENT("TouchScreen")
  TIDY_TYPE_NAME("TouchScreen")

 public:
  static constexpr float NOTOUCHSEC = 120.0f;
  // How long one notch of the mouse wheel zooms, as if the fingers spread for that long.
  static constexpr float kWheelNotchSeconds = 0.12f;

  // Local clock ticks of the last touch start.
  std::int64_t lastTouchTime = 0;
  // Two fingers are on the screen (as of the last frame that had a touch).
  bool isScale = false;

  // Runs (true) or stops the idle timer; the boot sets it every frame of play.
  void IsStartTime(bool value) { isStartTime = value; }

  void Update() override;

  float NoTouchTime() const { return noTouchTime; }
  bool IsWithOutUI() const { return isWithOutUI; }

 private:
  void ReadTouches();
  void ReadMouse();
  void Pinch();
  void TouchStart(const glm::vec3& p);
  void TouchMove(const glm::vec3& p);
  void TouchEnd(const glm::vec3& p);
  static bool IsPointerOverUI();
  static bool TownBlocked();

  float noTouchTime = 0;
  bool isStartTime = false;
  glm::vec2 oldPos1{0.0f}, oldPos2{0.0f};
  // A pinch is under way and the old positions belong to its two fingers.
  bool pinching = false;
  int pinchFinger1 = 0, pinchFinger2 = 0;
  bool isWithOutUI = false;
  // Zoom still owed to the wheel, in seconds of pinch (> 0 enlarges).
  float wheelZoom = 0.0f;
  KeyboardSteering keyboardSteering;
};
