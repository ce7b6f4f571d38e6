#pragma once
// A marker designers put on buttons. It only checks that it sits on a button.
#include "core/component/IButton.h"
#include "core/component/ListenerType.h"
#include "platform/scene.h"

class AutoAddListenerButton : public engine::Component {
  TIDY_COMPONENT("AutoAddListenerButton")

 public:
  void Awake() override;
  void Fields(engine::FieldVisitor& visitor) override { visitor.Field("listenerType", listenerType); }

  IButton* Button() const { return button; }

  ListenerType listenerType = ListenerType::Custom;

 private:
  IButton* button = nullptr;
};
