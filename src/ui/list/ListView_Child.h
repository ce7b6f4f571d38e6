#pragma once
// The base of a list row: a scene component on the row template, handed out and taken back by its
// list view's pool. `info` is the datum it shows; RefreshInfo fills the row from it.
#include "core/component/BaseMonBehaviour.h"
#include "core/pool/IPool.h"

template <class T>
class ListView_Child : public BaseMonBehaviour, public virtual IPool {
 public:
  T info{};

  virtual void RefreshInfo(T info) = 0;
  // Taken back by the pool (still active) and handed out again (already active).
  void RecycleNode() override {}
  void ReuseNode() override {}
};
