#pragma once
// A stand-in for the UI toolkit's button: clicking calls its listeners in order.
#include <functional>
#include <string>
#include <vector>

#include "core/component/IButton.h"
#include "platform/scene.h"

class FakeButton : public engine::Component, public IButton {
  TIDY_COMPONENT("FakeButton")

 public:
  std::string ButtonName() const override { return node()->name(); }
  void AddClickListener(std::function<void()> listener) override { listeners.push_back(std::move(listener)); }
  void Click() {
    for (auto& l : listeners) l();
  }
  std::vector<std::function<void()>> listeners;
};
