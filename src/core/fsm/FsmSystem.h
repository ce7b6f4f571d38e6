#pragma once
// A finite state machine keyed by the enumeration T. It decides nothing by itself: the owner calls
// TransferState from outside, or a subclass overrides CheckTransferState to decide once per Update.
//
// States may call TransferState on their own machine from inside their enter, update or exit hooks;
// such calls nest (exit of the current state, switch, enter of the new one) within the outer call.
#include <map>
#include <memory>
#include <string>

#include "core/LogClass.h"
#include "core/fsm/IState.h"
#include "platform/enum_names.h"

template <class T>
class FsmSystem : public LogClass {
  TIDY_TYPE_NAME("FsmSystem")

 public:
  using StatePtr = std::shared_ptr<IState<T>>;

  // Ignores a missing state and one whose id is taken (the first one added for an id stays).
  void Add(StatePtr state) {
    if (!state) return;
    _stateDic.try_emplace(state->Id(), std::move(state));
  }
  // The current state stays current (and alive) even when it is the one removed.
  void Remove(T id) { _stateDic.erase(id); }

  // Makes the state current and enters it; the previous state gets no exit. False for an unknown id.
  bool Enable(T id) {
    auto it = _stateDic.find(id);
    if (it == _stateDic.end()) return false;
    _currentStateId = id;
    _currentState = it->second;
    _currentState->OnEnterState();
    OnTransferred();
    return true;
  }

  virtual void Update() {
    T id{};
    if (CheckTransferState(id)) TransferState(id);
    if (!_currentState) {
      // Every factory enables its initial state; getting here is a fault of the caller.
      ErrLog("Update without a current state: Enable the initial state first");
      return;
    }
    auto current = _currentState;  // kept alive while its hook runs, whatever the hook transfers to
    current->OnUpdateState();
  }

  // Exit the current state, switch (state, then id), enter the new one. Nothing for the current id or
  // an unknown one.
  void TransferState(T id) {
    if (id == _currentStateId) return;
    auto it = _stateDic.find(id);
    if (it == _stateDic.end()) return;
    auto next = it->second;
    if (auto previous = _currentState) previous->OnExitState();
    _currentState = next;
    _currentStateId = id;
    next->OnEnterState();
    OnTransferred();
  }

  T Id() const { return _currentStateId; }

  virtual ~FsmSystem() = default;

 protected:
  IState<T>* GetState(T id) {
    auto it = _stateDic.find(id);
    if (it != _stateDic.end()) return it->second.get();
    ErrLog("not find " + NameOf(id) + " in _stateDic");
    return nullptr;
  }

  // Override to return true with the target id when the machine must change state.
  virtual bool CheckTransferState(T& id) {
    id = T{};
    return false;
  }

  IState<T>* CurrentState() const { return _currentState.get(); }

  // After every change of state (Enable included), once the new state has entered.
  virtual void OnTransferred() {}

  StatePtr _currentState;

 private:
  static std::string NameOf(T id) {
    if constexpr (engine::HasEnumNames<T>) return engine::EnumName(id);
    else return std::to_string(static_cast<long long>(id));
  }

  std::map<T, StatePtr> _stateDic;
  T _currentStateId{};
};
