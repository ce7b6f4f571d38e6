#pragma once
// What the component bases need of a clickable button. The UI toolkit's button component implements
// it; the core knows no widget.
#include <functional>
#include <string>

class IButton {
 public:
  virtual ~IButton() = default;
  // The name of the scene object the button sits on (what click handlers dispatch on).
  virtual std::string ButtonName() const = 0;
  // Called on every click, after the listeners added before it.
  virtual void AddClickListener(std::function<void()> listener) = 0;
};
