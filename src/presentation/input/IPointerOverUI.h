#pragma once
// The question the input reader asks of the UI: does a pointer at this screen point lie over a UI
// element that takes pointer input? The UI registers an answerer; with none registered, every touch
// counts as a world touch, so the game stays playable without screens.
#include <glm/glm.hpp>

class IPointerOverUI {
 public:
  virtual ~IPointerOverUI() = default;
  // screenPoint: pixels, origin bottom left. fingerId: the touch's finger, or kMouse for the mouse.
  virtual bool IsPointerOverUI(glm::vec2 screenPoint, int fingerId) = 0;

  static constexpr int kMouse = -1;

  static void Register(IPointerOverUI* answerer) { current = answerer; }
  static IPointerOverUI* Current() { return current; }

 private:
  static inline IPointerOverUI* current = nullptr;
};
