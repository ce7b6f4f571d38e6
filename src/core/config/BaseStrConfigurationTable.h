#pragma once
// A table whose rows are found by a text key (sprites by image name, texts by key, sounds by name).
// Its integer map stays empty: integer lookups find nothing.
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "core/config/BaseConfigurationTable.h"

template <class T>
  requires std::is_base_of_v<BaseStrConfig, T>
class BaseStrConfigurationTable : public BaseConfigurationTable<T> {
  // Found by any string view, so a lookup (a text shown, a sound played) builds no string.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };

 public:
  std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> table_strDict;

  // Without the base step: the rows' integer keys are all 0 and mean nothing.
  void InitDict() override {
    for (std::size_t i = 0; i < this->tableList.size(); ++i)
      table_strDict.try_emplace(this->tableList[i].GetStrKey(), i);
  }

  using BaseConfigurationTable<T>::GetConfigInfoByKey;
  virtual const T* GetConfigInfoByKey(std::string_view key) const {
    if (auto it = table_strDict.find(key); it != table_strDict.end()) return &this->tableList[it->second];
    if (this->missingNamed.insert(std::string(key)).second)
      engine::log::Error(std::string(this->FullTypeName()) + ":没有找到此值:" + std::string(key));
    return nullptr;
  }
  // The row, or nullptr without a word: for a row that is optional.
  const T* FindConfigInfo(std::string_view key) const {
    auto it = table_strDict.find(key);
    return it == table_strDict.end() ? nullptr : &this->tableList[it->second];
  }
  const T* GetConfigInfoByKey(const char* key) const { return GetConfigInfoByKey(std::string_view(key)); }
  const T* GetConfigInfoByKey(const std::string& key) const { return GetConfigInfoByKey(std::string_view(key)); }
};
