#pragma once
// The question the input reader asks of the UI: does a pointer at this screen point lie over a UI
// element that takes pointer input? Without an answerer registered here the UI's event system is
// asked; without one of those either, every touch counts as a world touch.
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
