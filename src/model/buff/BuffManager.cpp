/*
 * Owns one BuffInfo per registered kind and answers through a single lookup, so a kind Init was
 * not given reads as inactive and takes no time.
 */
#include "model/buff/BuffManager.h"

#include <string>

namespace Buff {

void BuffManager::Init(const std::vector<BuffType>& types) {
  // Existing entries are kept, so calling again resets no buff and leaves earlier pointers valid.
  for (BuffType type : types)
    if (!dict.contains(type)) dict.emplace(type, std::make_unique<BuffInfo>(type));
}

BuffInfo* BuffManager::GetBuffInfoByType(BuffType type) {
  if (auto it = dict.find(type); it != dict.end()) return it->second.get();
  WarnLog("buffType:" + engine::EnumName(type) + " is not find");
  return nullptr;
}

bool BuffManager::CheckBuffIsActive(BuffType type) {
  BuffInfo* info = GetBuffInfoByType(type);
  return info && info->IsActive();
}

bool BuffManager::AddBuffTime(BuffType type, float second) {
  BuffInfo* info = GetBuffInfoByType(type);
  return info && info->AddBuffTime(second);
}

}  // namespace Buff
