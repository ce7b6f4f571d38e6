#pragma once
// Pieces of rubbish made so far, in the pools and out of them: what a test compares to see whether
// play cloned any.
#include <cstddef>

#include "core/config/ConfigManager.h"
#include "gameplay/rubbish/RubbishConfig.h"

inline std::size_t RubbishClones() {
  std::size_t clones = 0;
  for (const auto& [id, pool] : ConfigManager::GetConfig<K537_Game::RubbishConfig>()->poolDict)
    if (const BasePoolComponent* p = pool.Get()) clones += p->PoolCount() + p->GetCount();
  return clones;
}
