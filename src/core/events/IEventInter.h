#pragma once
// Something that can put its listeners on the event bus and take them off again.
class IEventInter {
 public:
  virtual ~IEventInter() = default;
  virtual void RegisterEvent() = 0;
  virtual void UnRegisterEvent() = 0;
};
