/*
 * Caches its own node's button on creation; without one, Button() stays null and an error is
 * logged.
 */
#include "core/component/AutoAddListenerButton.h"

#include "platform/log.h"
#include "platform/resources.h"

void AutoAddListenerButton::Awake() {
  button = node()->GetComponent<IButton>();
  if (!button) engine::log::Error("没有按钮节点");
}

TIDY_REGISTER_COMPONENT(AutoAddListenerButton)
