#pragma once
// One listener declared once and put on and off the bus as often as its owner likes (a scene
// component registers it each time it becomes active). The adapter keeps the listener's identity, so
// taking it off removes exactly what putting it on added.
#include "core/LogClass.h"
#include "core/events/EventAction.h"
#include "core/events/EventEnum.h"
#include "core/events/EventManager.h"
#include "core/events/IEventInter.h"

template <class... Args>
class EventFunAdapter : public LogClass, public IEventInter {
  TIDY_TYPE_NAME("EventFunAdapter")

 public:
  EventFunAdapter(EventEnum eventType, EventAction<Args...> action)
      : eventType(eventType), action(std::move(action)) {}

  void RegisterEvent() override { EventManager::Instance().RegisterEvent(eventType, action); }
  void UnRegisterEvent() override { EventManager::Instance().UnRegisterEvent(eventType, action); }

  EventEnum EventType() const { return eventType; }
  const EventAction<Args...>& Action() const { return action; }

 private:
  EventEnum eventType;
  EventAction<Args...> action;
};
