/*
 * Makes sure a clone has an AbstractPool and stamps the pool's kind on it at each hand-out and
 * take-back.
 */
#include "core/pool/PoolComponent.h"

#include "core/pool/AbstractPool.h"
#include "core/pool/Pool.h"
#include "platform/resources.h"

PoolComponent::~PoolComponent() = default;

IPool* PoolComponent::GetPoolComponent(engine::Node& childNode) {
  AbstractPool* p = childNode.GetComponent<AbstractPool>();
  if (!p) p = childNode.AddComponent<Pool>();
  p->SetPoolType(poolType);
  return p;
}

TIDY_REGISTER_COMPONENT(PoolComponent)
