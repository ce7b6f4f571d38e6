#pragma once
// The registry of the buffs this game runs. Questions about an unregistered kind are answered
// negatively with a warning.
#include <map>
#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "model/buff/BuffInfo.h"

namespace Buff {

class BuffManager : public Singleton<BuffManager> {
  TIDY_TYPE_NAME("Buff.BuffManager")

 public:
  // One BuffInfo per listed kind; a kind listed twice keeps its first.
  void Init(const std::vector<BuffType>& types);

  BuffInfo* GetBuffInfoByType(BuffType type);
  bool CheckBuffIsActive(BuffType type);
  bool AddBuffTime(BuffType type, float second);

 private:
  friend class Singleton<BuffManager>;
  BuffManager() = default;

  std::map<BuffType, std::unique_ptr<BuffInfo>> dict;
};

}  // namespace Buff
