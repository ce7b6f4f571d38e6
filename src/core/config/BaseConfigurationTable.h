#pragma once
// A configuration asset that is a table: rows in the designer's order, indexed by their integer key.
// The first row with a key wins; later duplicates are ignored silently.
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/config/BaseConfig.h"
#include "core/config/ConfigAsset.h"
#include "core/config/ConfigRows.h"
#include "platform/log.h"

template <class T>
  requires std::is_base_of_v<BaseConfig, T>
class BaseConfigurationTable : public ConfigAsset {
 public:
  std::vector<T> tableList;
  // Key -> index into tableList (indices stay valid where pointers into the vector would not).
  std::unordered_map<int, std::size_t> tableDict;

  bool ReadContent(const nlohmann::json& json, const std::string& file) override {
    return ConfigRows::Read(
        json, file, [this]() -> BaseConfig& { return tableList.emplace_back(); }, [this] { tableList.pop_back(); });
  }

  void OnEnable() override { InitDict(); }

  virtual void InitDict() {
    for (std::size_t i = 0; i < tableList.size(); ++i) tableDict.try_emplace(tableList[i].GetKey(), i);
  }

  // The row of that key; nullptr, with an error line the first time a key is missing (a row dropped
  // for a bad value is asked for every time the game reaches it: the wheel landing on its segment).
  virtual const T* GetConfigInfoByKey(int key) const {
    if (auto it = tableDict.find(key); it != tableDict.end()) return &tableList[it->second];
    if (missingNamed.insert(std::to_string(key)).second)
      engine::log::Error(std::string(this->FullTypeName()) + ":没有找到此值:" + std::to_string(key));
    return nullptr;
  }

 protected:
  // Keys already named as missing.
  mutable std::unordered_set<std::string> missingNamed;
};
