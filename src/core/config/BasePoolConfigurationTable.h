/*
 * Links each configuration row to a pool of clones through the row's pool key. InitDict() indexes
 * the rows and InitPool() makes the pools, so both must have run before GetNode() can deliver
 * anything. GetNode() finds pool and row by the same key and initialises the clone's K component;
 * RecycleNode() goes the other way, from the component's row back to the pool.
 */
#pragma once
// A table with an object pool per row: GetNode hands out a clone of the row's template with its K
// component initialised from the row. K sits on the template and implements IConfigPool<T>.
#include <map>
#include <string>
#include <type_traits>

#include "core/config/BaseConfigurationTable.h"
#include "core/config/BasePoolConfig.h"
#include "core/config/PoolKey.h"
#include "core/pool/BasePoolComponent.h"
#include "core/pool/IConfigPool.h"

template <class T, class K>
  requires(std::is_base_of_v<BasePoolConfig, T> && std::is_base_of_v<IConfigPool<T>, K> &&
           std::is_base_of_v<engine::Component, K>)
class BasePoolConfigurationTable : public BaseConfigurationTable<T> {
 public:
  std::map<std::string, std::size_t, std::less<>> tableInfoDict;
  // Held weakly, so an entry can outlast its pool; Get() must be tested before each use.
  std::map<std::string, engine::Weak<BasePoolComponent>, std::less<>> poolDict;

  void InitDict() override {
    // The base call fills the integer index; without it, lookups by a single int key would find
    // nothing.
    BaseConfigurationTable<T>::InitDict();
    for (std::size_t i = 0; i < this->tableList.size(); ++i) tableInfoDict.try_emplace(this->tableList[i].GetPoolKey(), i);
  }

  using BaseConfigurationTable<T>::GetConfigInfoByKey;
  const T* GetConfigInfoByKey(std::span<const int> keyList) const { return FindByPoolKey(PoolKey::Join(keyList)); }
  const T* GetConfigInfoByKey(std::initializer_list<int> keyList) const { return FindByPoolKey(PoolKey::Join(keyList)); }

  // Once per table at boot: a pool for every pool key.
  virtual void InitPool() {
    for (const T& row : this->tableList) {
      std::string key = row.GetPoolKey();
      // A live pool is kept, so rows that share a key share one pool, built from the first row's
      // template. An entry whose pool has gone is replaced, so a later call restores only what was
      // lost.
      if (auto it = poolDict.find(key); it != poolDict.end() && it->second.Get()) continue;
      poolDict[key] = engine::Weak<BasePoolComponent>(BasePoolComponent::Init(row.GetTemplateObject(), nullptr, nullptr));
    }
  }

  K* GetNode(engine::Node* parent, std::initializer_list<int> keyList) {
    return GetNode(parent, std::span<const int>(keyList.begin(), keyList.size()));
  }
  K* GetNode(engine::Node* parent, std::span<const int> keyList) {
    const std::string key = PoolKey::Join(keyList);
    BasePoolComponent* pool = nullptr;
    if (auto it = poolDict.find(key); it != poolDict.end()) pool = it->second.Get();
    if (!pool) {
      engine::log::Error("not find key:" + key + " Pool");
      return nullptr;
    }
    const T* row = FindByPoolKey(key);
    engine::Node* clone = pool->GetNode(parent);
    if (!clone || !row) return nullptr;
    K* component = clone->GetComponent<K>();
    if (!component) {
      // A template without the component cannot be told what it is; it goes straight back.
      engine::log::Error(std::string(this->FullTypeName()) + ": the template of " + key + " has no " +
                         std::string(K::kTypeName) + " component");
      pool->RecycleNode(clone);
      return nullptr;
    }
    // The row is passed from inside tableList, so that vector must not change while a component
    // may still refer to its row.
    component->Init(*row);
    return component;
  }

  void RecycleNode(engine::Node* node) {
    if (!node) return;
    K* component = node->GetComponent<K>();
    // The node itself tells where it belongs: component, then row, then pool key. A node without
    // the component or without a row is left untouched.
    const T* row = component ? component->ConfigInfo() : nullptr;
    if (!row) return;
    if (auto it = poolDict.find(row->GetPoolKey()); it != poolDict.end())
      if (BasePoolComponent* pool = it->second.Get()) pool->RecycleNode(node);
  }

  // Entries whose pool has gone are skipped and stay in the map until InitPool() replaces them.
  void RecycleAllNode() {
    for (auto& [key, pool] : poolDict)
      if (BasePoolComponent* p = pool.Get()) p->RecycleAllNode();
  }

 private:
  // Expects a key that is already joined. A miss logs an error and gives null, which GetNode()
  // tests before it uses the row.
  const T* FindByPoolKey(const std::string& key) const {
    if (auto it = tableInfoDict.find(key); it != tableInfoDict.end()) return &this->tableList[it->second];
    engine::log::Error(std::string(this->FullTypeName()) + ":没有找到此值:" + key);
    return nullptr;
  }
};
