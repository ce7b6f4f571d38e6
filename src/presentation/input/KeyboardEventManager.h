#pragma once
// A registry of key-release callbacks: each frame, every registered key released in that frame has
// its callback run, in key-code order.
#include <functional>
#include <map>

#include "core/SingletonMonoBehavior.h"
#include "platform/input.h"

class KeyboardEventManager : public SingletonMonoBehavior<KeyboardEventManager> {
  TIDY_COMPONENT("KeyboardEventManager")
  TIDY_TYPE_NAME("KeyboardEventManager")

 public:
  // Registers the callback of a key, replacing the one it had.
  void AddButtonEvent(engine::KeyCode key, std::function<void()> callBack);
  void Update() override;

  const std::map<engine::KeyCode, std::function<void()>>& KeyDict() const { return keyDict; }

 private:
  std::map<engine::KeyCode, std::function<void()>> keyDict;
};
