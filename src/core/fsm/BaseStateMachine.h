#pragma once
// The base of concrete states: a state knows its id and the machine K it belongs to, through which it
// reaches its owner's data (K is usually a pointer to the concrete machine).
#include <utility>

#include "core/LogClass.h"
#include "core/fsm/IState.h"

template <class T, class K>
class BaseStateMachine : public LogClass, public IState<T> {
  TIDY_TYPE_NAME("BaseStateMachine")

 public:
  BaseStateMachine(T id, K fsm) : _id(id), fsm(std::move(fsm)) {}

  T Id() const override { return _id; }
  void OnEnterState() override {}
  void OnExitState() override {}
  void OnUpdateState() override = 0;

 protected:
  const T _id;
  const K fsm;
};
