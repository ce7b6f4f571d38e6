#pragma once
// The town as the steady-frame benchmarks and tests measure it: every world and its employ house open,
// and `workers` workers hired, four to a house, world by world.
#include <string>

#include "model/world/WorldManager.h"

namespace bench {

inline void OpenEveryWorldAndHire(int workers) {
  K537_Game::WorldManager& worlds = K537_Game::WorldManager::Instance();
  for (int w = 1; w <= 3; ++w) {
    K537_Game::WorldInfo* world = worlds.GetWorldInfoByID(w);
    world->StartUnlock();
    world->GetEmployHouse().StartUnlock();
  }
  for (int i = 0; i < workers; ++i) {
    auto* worker = worlds.GetWorldInfoByID(1 + i / 4)->GetEmployHouse().GetHireCharacterInfoByID(i % 4);
    worker->UnlockWork(true);
    worker->LoadComponent(std::string());
  }
}

}  // namespace bench
