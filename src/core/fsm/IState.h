#pragma once
// One state of a finite state machine keyed by the enumeration T.
template <class T>
class IState {
 public:
  virtual ~IState() = default;
  virtual T Id() const = 0;
  virtual void OnEnterState() = 0;
  virtual void OnUpdateState() = 0;
  virtual void OnExitState() = 0;
};
