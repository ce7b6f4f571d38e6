/*
 * Maps each key to one callback and, on every Update, collects those whose key was released before
 * running them.
 */
#include "presentation/input/KeyboardEventManager.h"

#include <vector>

#include "platform/resources.h"

TIDY_REGISTER_COMPONENT(KeyboardEventManager)

void KeyboardEventManager::AddButtonEvent(engine::KeyCode key, std::function<void()> callBack) {
  // Calling an empty std::function throws, so one is refused here rather than failing later in
  // Update.
  if (!callBack) {
    WarnLog("AddButtonEvent: an empty callback was given; the key keeps what it had");
    return;
  }
  keyDict[key] = std::move(callBack);
}

void KeyboardEventManager::Update() {
  // Copies, so a callback may register keys or replace itself while it runs.
  std::vector<std::function<void()>> released;
  for (const auto& [key, callBack] : keyDict)
    if (engine::Input::GetKeyUp(key)) released.push_back(callBack);
  for (const auto& callBack : released) callBack();
}
