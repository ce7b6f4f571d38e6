#pragma once
// The in-process publish/subscribe bus. One channel per event kind, typed by the argument list of the
// first registration for that kind and never retyped. Mismatched registrations and emissions are
// reported on the error log and do nothing; nothing here throws.
//
//   EventAction<std::string, double, double> onGold = [](const std::string& key, double before, double now) {};
//   EventManager::Instance().RegisterEvent(EventEnum::GoldChange, onGold);
//   EventManager::Instance().EmitEvent(EventEnum::GoldChange, key, 10.0, 12.0);
//   EventManager::Instance().UnRegisterEvent(EventEnum::GoldChange, onGold);
//
// Emission types are the arguments' plain types (text literals count as strings). A listener of a
// base-class pointer needs the emission to say so: EmitEvent<BaseHouse*>(EventEnum::UnlockHouse, house).
//
// Dispatch is synchronous, in registration order. A listener may emit (nested emission), register or
// unregister; the set of listeners one emission calls is the set at its start.
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "core/events/EventAction.h"
#include "core/events/EventEnum.h"
#include "core/events/EventSignature.h"

class EventManager : public Singleton<EventManager> {
  TIDY_TYPE_NAME("EventManager")

 public:
  EventManager() = default;

  // Adds the listener at the end of the kind's channel, creating the channel with the listener's
  // argument list if the kind has none. False (with an error line) when the channel takes other
  // arguments; the listener is then not added.
  template <class... Args>
  bool RegisterEvent(EventEnum eventType, const EventAction<Args...>& listener) {
    return AddListener(eventType, SignatureOf<Args...>(), listener.Target());
  }
  // Any callable: returns the action made for it, the handle to unregister it with.
  template <class F>
    requires(!requires { typename std::remove_cvref_t<F>::Function; })
  EventActionFor<F> RegisterEvent(EventEnum eventType, F&& listener) {
    auto action = MakeEventAction(std::forward<F>(listener));
    RegisterEvent(eventType, action);
    return action;
  }

  // Removes the most recent registration of this listener; nothing when it is not registered.
  template <class... Args>
  void UnRegisterEvent(EventEnum eventType, const EventAction<Args...>& listener) {
    RemoveListener(eventType, SignatureOf<Args...>(), listener.Target().get());
  }

  // Calls every listener of the kind with the arguments. Nothing when nobody ever listened to it.
  template <class... A>
  void EmitEvent(EventEnum eventType, A&&... args) {
    static_assert(sizeof...(A) <= 4, "an event carries at most four arguments");
    Dispatch<EventArg_t<A>...>(eventType, AsArg<EventArg_t<A>>(std::forward<A>(args))...);
  }

  // How many listeners the kind has now (0 without a channel).
  std::size_t ListenerCount(EventEnum eventType) const;
  // The argument list the kind was typed with; nullptr when it has no channel yet.
  const EventSignature* ChannelSignature(EventEnum eventType) const;

 private:
  using Listeners = std::vector<std::shared_ptr<void>>;
  struct Channel {
    const EventSignature* signature = nullptr;
    // Shared with emissions in progress; changed in place only when no emission holds it.
    std::shared_ptr<Listeners> listeners;
  };

  template <class Arg, class A>
  static decltype(auto) AsArg(A&& a) {
    if constexpr (std::is_same_v<std::remove_cvref_t<A>, Arg>) return static_cast<const Arg&>(a);
    else return Arg(std::forward<A>(a));
  }

  template <class... Args>
  void Dispatch(EventEnum eventType, const Args&... args) {
    auto listeners = BeginEmit(eventType, SignatureOf<Args...>());
    if (!listeners) return;
    using Function = typename EventAction<Args...>::Function;
    for (const auto& listener : *listeners) {
      auto& fn = *static_cast<const Function*>(listener.get());
      if (fn) fn(args...);
    }
  }

  bool AddListener(EventEnum eventType, const EventSignature& signature, std::shared_ptr<void> listener);
  void RemoveListener(EventEnum eventType, const EventSignature& signature, const void* listener);
  // The channel's listeners as they stand, or nullptr when nothing is to be called (no channel, or a
  // mismatch, which is logged here).
  std::shared_ptr<const Listeners> BeginEmit(EventEnum eventType, const EventSignature& signature);
  Listeners& Writable(Channel& channel);

  std::unordered_map<EventEnum, Channel> EventDict;
};

#include "core/events/EventFunAdapter.h"
