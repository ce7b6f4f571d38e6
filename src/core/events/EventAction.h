#pragma once
// A listener of the event bus, with an identity. Copies of one EventAction are the same listener, so
// keep the object you registered and unregister that same object; two actions made from the same
// lambda text are different listeners. Registering one action twice makes it run twice.
//
//   EventAction<glm::vec2> onMove = [this](const glm::vec2& dir) { ... };
//   EventManager::Instance().RegisterEvent(EventEnum::Character_Move, onMove);
//   EventManager::Instance().UnRegisterEvent(EventEnum::Character_Move, onMove);
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

template <class... Args>
class EventAction {
  static_assert(sizeof...(Args) <= 4, "an event carries at most four arguments");

 public:
  using Function = std::function<void(const Args&...)>;

  EventAction() = default;
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, EventAction> && std::is_invocable_v<F&, const Args&...>)
  EventAction(F&& f) : fn_(std::make_shared<Function>(std::forward<F>(f))) {}

  void operator()(const Args&... args) const {
    if (fn_ && *fn_) (*fn_)(args...);
  }
  explicit operator bool() const { return fn_ && *fn_; }
  // Same listener: made from the same original object.
  bool operator==(const EventAction& other) const { return fn_ == other.fn_; }

  // The type-erased form the bus keeps (points at a Function).
  const std::shared_ptr<Function>& Target() const { return fn_; }

 private:
  std::shared_ptr<Function> fn_;
};

namespace event_detail {

template <class T>
struct CallableArgs : CallableArgs<decltype(&T::operator())> {};
template <class R, class... A>
struct CallableArgs<R (*)(A...)> {
  using Action = EventAction<std::remove_cvref_t<A>...>;
};
template <class R, class C, class... A>
struct CallableArgs<R (C::*)(A...)> {
  using Action = EventAction<std::remove_cvref_t<A>...>;
};
template <class R, class C, class... A>
struct CallableArgs<R (C::*)(A...) const> {
  using Action = EventAction<std::remove_cvref_t<A>...>;
};
template <class... A>
struct CallableArgs<EventAction<A...>> {
  using Action = EventAction<A...>;
};

}  // namespace event_detail

// The action a callable stands for: its parameter types, without references and const.
template <class F>
using EventActionFor = typename event_detail::CallableArgs<std::decay_t<F>>::Action;

template <class F>
EventActionFor<F> MakeEventAction(F&& f) {
  return EventActionFor<F>(std::forward<F>(f));
}
