#pragma once
// A plain object created on first access and kept for the whole process.
//
//   class WalletManager : public Singleton<WalletManager> {
//     TIDY_TYPE_NAME("K537_Game.WalletManager")
//    public:
//     WalletManager() { RegEvent(EventEnum::GetGold, [this](double gold) { ... }); }
//   };
//   WalletManager::Instance().Gold();
//
// T must have a parameterless constructor reachable from Singleton<T> and state its full type name
// with TIDY_TYPE_NAME (the class name of its log lines). Instance() takes no lock: only the frame
// thread creates or reads singletons. Tests start clean with ResetAllSingletonsForTests().
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ISingleton.h"
#include "core/LogClass.h"
#include "core/SingletonRegistry.h"
#include "core/events/EventAction.h"
#include "core/events/EventEnum.h"
#include "core/events/IEventInter.h"

template <class... Args>
class EventFunAdapter;

template <class T>
class Singleton : public ISingleton {
 public:
  // Constructs T on first access; Init() is left to whoever needs it.
  static T& Instance() {
    if (!_instance) {
      T* created = new T();
      // A constructor that reached Instance() of its own type would already have stored one.
      if (_instance) {
        delete created;
      } else {
        _instance = created;
        SingletonRegistry::AddResetter([] { delete std::exchange(_instance, nullptr); });
      }
    }
    return *_instance;
  }
  static bool HasInstance() { return _instance != nullptr; }

  // `auto bus = EventManager::Instance();` would silently work on a copy.
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

 protected:
  Singleton() = default;

  // Wraps the listener in an adapter and registers it at once, for the life of the singleton.
  // Accepts an EventAction or any callable with zero to four parameters.
  template <class F>
  void RegEvent(EventEnum eventType, F&& listener) {
    auto action = MakeEventAction(std::forward<F>(listener));
    AddAdapter(eventType, std::move(action));
  }

  static void Log(std::string_view message) { LogClass::Log(message, T::kFullTypeName); }
  static void WarnLog(std::string_view message) { LogClass::WarnLog(message, T::kFullTypeName); }
  static void ErrLog(std::string_view message) { LogClass::ErrLog(message, T::kFullTypeName); }

 private:
  template <class... Args>
  void AddAdapter(EventEnum eventType, EventAction<Args...> action) {
    auto adapter = std::make_unique<EventFunAdapter<Args...>>(eventType, std::move(action));
    adapter->RegisterEvent();
    eventAdapters_.push_back(std::move(adapter));
  }

  static inline T* _instance = nullptr;
  std::vector<std::unique_ptr<IEventInter>> eventAdapters_;
};

// The bus is itself a singleton; it comes after the base so that either header may be included first.
#include "core/events/EventManager.h"
