#pragma once
// A pool of clones of one template. Clones are made only when no waiting clone is left; waiting
// clones are handed out oldest first; taken-back clones wait inactive under the pool's own object.
// Nothing is ever destroyed by the pool, and once it has grown to its working size, handing out and
// taking back allocate nothing.
//
//   BasePoolComponent* pool = BasePoolComponent::Init(coinTemplate, hudNode, nullptr);
//   engine::Node* coin = pool->GetNode(nullptr);   // under hudNode
//   pool->RecycleNode(coin);
#include <glm/glm.hpp>
#include <cstdint>
#include <vector>

#include "core/component/BaseMonBehaviour.h"
#include "core/pool/IPool.h"

class BasePoolComponent : public BaseMonBehaviour {
  TIDY_COMPONENT("BasePoolComponent")
  TIDY_TYPE_NAME("BasePoolComponent")

 public:
  static constexpr std::string_view kOtherPoolName = "OtherPool";

  ~BasePoolComponent() override;

  // A new pool object "BasePool_<template name>" under `selfParent` (or the scene's "OtherPool",
  // made when missing). A template that is a live scene object is deactivated.
  static BasePoolComponent* Init(const engine::Node* copyNode, engine::Node* parent, engine::Node* selfParent);

  virtual bool CheckConfig() const;
  // The clone's pooled-object component, added when it has none.
  virtual IPool* GetPoolComponent(engine::Node& childNode);

  // A clone placed under `parentTransform` (or the default parent); nullptr without a template.
  engine::Node* GetNode(engine::Node* parentTransform);
  template <class T>
  T* GetNode(engine::Node* parentTransform) {
    engine::Node* n = GetNode(parentTransform);
    return n ? n->GetComponent<T>() : nullptr;
  }
  void RecycleNode(engine::Node* obj);
  // Makes clones until `count` are waiting or handed out, inactive under the pool like clones taken
  // back: a pool whose working size is known grows while the game loads, not in its first busy
  // seconds of play. At most `mostClones` this call (a pool grown ahead in play spreads the work over
  // frames); returns how many it made.
  std::size_t Prewarm(std::size_t count, std::size_t mostClones = SIZE_MAX);
  // Takes back every handed-out clone, the most recently handed out first.
  void RecycleAllNode();

  void SetTemplate(const engine::Node* copyNode);
  const engine::Node* copyTemplate() const { return copyTemplate_.Get(); }
  engine::Node* defaultParent() const { return defaultParent_.Get(); }
  void SetDefaultParent(engine::Node* parent) { defaultParent_ = engine::Weak<engine::Node>(parent); }
  glm::vec3 scaleLocal() const { return scaleLocal_; }

  // Waiting clones (oldest first) and handed-out clones (in hand-out order).
  std::size_t PoolCount() const { return PoolList.size(); }
  std::size_t GetCount() const { return GetList.size(); }
  engine::Node* PoolAt(std::size_t i) const { return PoolList[i].Get(); }
  engine::Node* GetAt(std::size_t i) const { return GetList[i].Get(); }

  void Start() override;

 protected:
  // Weak, so a clone destroyed by someone else drops out instead of dangling.
  std::vector<engine::Weak<engine::Node>> PoolList;
  std::vector<engine::Weak<engine::Node>> GetList;

 private:
  static bool Remove(std::vector<engine::Weak<engine::Node>>& list, const engine::Node* obj);

  engine::Weak<const engine::Node> copyTemplate_;
  engine::Weak<engine::Node> defaultParent_;
  glm::vec3 scaleLocal_{1.0f};
};
