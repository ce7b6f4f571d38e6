#pragma once
// Input facility: the pointer (mouse or touches) and the keyboard, as the frame sees them.
//
// Positions are screen pixels with the origin at the bottom left (the rendering resolution of
// camera.h's Screen), so they feed Camera::ScreenPointToRay directly.
//
// Feeding: the desktop backend turns window events into Inject* calls; headless runs and tests call
// them directly. Injected events are queued and take effect at the next BeginFrame(), which every
// backend calls once per frame while pumping events (the Input phase). So a press injected between
// two frames is "down this frame" for exactly the one frame that follows, whoever injected it.
//
// Implemented in platform/input/Input.cpp. Frame thread only.
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// Letters and digits are their lower-case ASCII codes ('a', '7'); the rest are named here.
enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Delete = 127,
  Left = 256,
  Right,
  Up,
  Down,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // --- reading (the frame's view) ---
  // button 0 left, 1 right, 2 middle
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);  // pressed this frame
  static bool GetMouseButtonUp(int button);    // released this frame
  static glm::vec3 mousePosition();            // z is always 0
  static glm::vec2 mouseScrollDelta();         // this frame; y > 0 is the wheel turned away from the user
  static int touchCount();
  static Touch GetTouch(int index);            // index in [0, touchCount()); out of range: a default Touch
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // True on phones and tablets, where the game reads touches instead of the mouse.
  static bool isHandheld();
  static void SetHandheld(bool handheld);

  // --- feeding (backends, tests) ---
  static void InjectMouseButton(int button, bool down);
  static void InjectMousePosition(glm::vec2 position);
  static void InjectScroll(glm::vec2 delta);
  static void InjectKey(KeyCode key, bool down);
  // A finger's state change; a finger that ended or was cancelled leaves the list after its frame.
  static void InjectTouch(int fingerId, glm::vec2 position, TouchPhase phase);

  // Starts a frame: forgets last frame's edges and applies everything queued since.
  static void BeginFrame();
  // Drops all state and queued events (tests).
  static void Reset();
};

}  // namespace engine
