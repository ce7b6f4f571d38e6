/*
 * Routes requests to one PoolComponent per PoolType. AddNodePool must come first for a kind;
 * GetNode and RecycleAllNode then look the pool up by the kind given, while RecycleNode reads the
 * kind from the object's own IPoolInter component.
 */
#include "core/pool/NodePoolManager.h"

#include <string>

#include "platform/enum_names.h"
#include "platform/resources.h"
#include "platform/tween.h"

NodePoolManager::~NodePoolManager() = default;

PoolComponent* NodePoolManager::AddNodePool(PoolType nodeType, const engine::Node* copyNode) {
  PoolComponent* pool = nullptr;
  // The entry is weak: when the pool it named has been destroyed, Get yields nullptr and a new
  // pool replaces it below.
  if (auto it = poolDict.find(nodeType); it != poolDict.end()) pool = it->second.Get();
  if (!pool) {
    engine::Node* holder = scene()->CreateNode(engine::EnumName(nodeType), node());
    pool = holder->AddComponent<PoolComponent>();
    poolDict[nodeType] = engine::Weak<PoolComponent>(pool);
    // The pool stamps this kind on its clones, and RecycleNode later relies on it to find the way
    // back.
    pool->poolType = nodeType;
    pool->SetTemplate(copyNode);
  } else if (copyNode && copyNode->parent() && copyNode->scene()) {
    const_cast<engine::Node*>(copyNode)->SetActive(false);
  }
  return pool;
}

PoolComponent* NodePoolManager::GetPool(PoolType nodeType) {
  if (auto it = poolDict.find(nodeType); it != poolDict.end())
    if (PoolComponent* pool = it->second.Get()) return pool;
  ErrLog("no pool of the kind " + engine::EnumName(nodeType) + "; AddNodePool it first");
  return nullptr;
}

engine::Node* NodePoolManager::GetNode(PoolType nodeType, engine::Node* parentTransform) {
  PoolComponent* pool = GetPool(nodeType);
  return pool ? pool->GetNode(parentTransform) : nullptr;
}

void NodePoolManager::RecycleNode(engine::Node* obj) {
  if (!obj) return;
  IPoolInter* pooled = obj->GetComponent<IPoolInter>();
  if (!pooled) {
    ErrLog("节点上没有绑定 IPoolInter组件 name:" + obj->name());
    return;
  }
  // Stopped before the object goes back, since a tween left running would go on changing a waiting
  // clone.
  engine::Tweens::Kill(obj, false);
  if (PoolComponent* pool = GetPool(pooled->GetPoolType())) pool->RecycleNode(obj);
}

void NodePoolManager::RecycleAllNode(PoolType nodeType) {
  if (PoolComponent* pool = GetPool(nodeType)) pool->RecycleAllNode();
}

TIDY_REGISTER_COMPONENT(NodePoolManager)
