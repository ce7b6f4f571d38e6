#pragma once
// The pools of coins, floating texts and effects, one per PoolType, each an object named after its
// kind under the manager's object.
#include <map>

#include "core/SingletonMonoBehavior.h"
#include "core/pool/IPoolInter.h"
#include "core/pool/PoolComponent.h"
#include "core/pool/PoolType.h"

class NodePoolManager : public SingletonMonoBehavior<NodePoolManager> {
  TIDY_COMPONENT("NodePoolManager")
  TIDY_TYPE_NAME("NodePoolManager")

 public:
  ~NodePoolManager() override;

  // Makes the kind's pool unless it exists (then the new template is ignored). A template that is a
  // live scene object is deactivated either way.
  PoolComponent* AddNodePool(PoolType nodeType, const engine::Node* copyNode);

  // nullptr, with an error line, for a kind without a pool.
  PoolComponent* GetPool(PoolType nodeType);
  engine::Node* GetNode(PoolType nodeType, engine::Node* parentTransform);
  template <class T>
  T* GetNode(PoolType nodeType, engine::Node* parentTransform) {
    PoolComponent* pool = GetPool(nodeType);
    return pool ? pool->GetNode<T>(parentTransform) : nullptr;
  }

  // Back into the pool of the object's kind, after stopping its tweens (without completing them).
  void RecycleNode(engine::Node* obj);
  template <class T>
  void RecycleNode(T* component) {
    if (component) RecycleNode(component->node());
  }
  void RecycleAllNode(PoolType nodeType);

 private:
  std::map<PoolType, engine::Weak<PoolComponent>> poolDict;
};
