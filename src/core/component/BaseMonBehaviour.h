#pragma once
// The base of the game's scene components.
//
// Listeners are declared once, while the component is created (RegEvent), and follow its activity:
// registered each time it becomes active, unregistered each time it becomes inactive. Buttons set by
// the designer in addBtnListenerList are hooked to OnClick(name of the button's object) when the
// component is created; every hooked click also counts towards the interstitial advertisement.
//
// Derived components that override Awake, OnEnable, OnDisable or Fields call the base version first.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/TypeName.h"
#include "core/component/IButton.h"
#include "core/component/IInterstitialAsker.h"
#include "core/events/EventFunAdapter.h"
#include "core/events/IEventInter.h"
#include "platform/scene.h"

class BaseMonBehaviour : public engine::Component {
  TIDY_TYPE_NAME("BaseMonBehaviour")

 public:
  // Button presses counted since the last advertisement request.
  static inline int PressButtonCount = 0;
  static constexpr int PRESSMAXCOUNT = 20;

  ~BaseMonBehaviour() override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& visitor) override;

  // Puts every declared listener on the bus, in declaration order (once, however often called).
  void RegisterEvent();
  // Takes them off again (once, however often called).
  void UnRegisterEvent();
  bool IsRegister() const { return isRegister; }

  // The click handler of the hooked buttons; components override it and dispatch on the name.
  virtual void OnClick(std::string name);

  // Counts a press; the press after PRESSMAXCOUNT asks for an interstitial.
  static void AddPressButtonCount();
  // The ads facade registers itself here; nullptr: nobody to ask.
  static void SetInterstitialAsker(IInterstitialAsker* asker) { interstitialAsker = asker; }
  static IInterstitialAsker* InterstitialAsker() { return interstitialAsker; }

  void Log(std::string_view message) const;
  void WarnLog(std::string_view message) const;
  void ErrLog(std::string_view message) const;

  std::vector<IButton*> addBtnListenerList;

 protected:
  // Declares a listener (an EventAction or any callable of zero to four parameters); registration
  // follows the component's activity.
  template <class F>
  void RegEvent(EventEnum eventType, F&& listener) {
    AddAdapter(eventType, MakeEventAction(std::forward<F>(listener)));
  }

  std::vector<std::unique_ptr<IEventInter>> EventList;

 private:
  template <class... Args>
  void AddAdapter(EventEnum eventType, EventAction<Args...> action) {
    EventList.push_back(std::make_unique<EventFunAdapter<Args...>>(eventType, std::move(action)));
  }
  std::string TransformName() const;

  static inline IInterstitialAsker* interstitialAsker = nullptr;
  bool isRegister = false;
};
