/*
 * Switches the active wallet between the one owned here and one owned by the caller, which must
 * outlive its use because only the pointer is kept.
 */
#include "model/player/PlayerManager.h"

namespace PlayerInfo {

void PlayerManager::Init() {
  Log("PlayerManager init");
  goldManager = std::make_unique<WorldGoldManager>(0);
  goldInterface_ = goldManager.get();
}

void PlayerManager::Init(IGoldInterface* goldInterface) {
  Log("PlayerManager init");
  goldInterface_ = goldInterface;
}

IGoldInterface& PlayerManager::GoldInterface() {
  if (!goldInterface_) {
    WarnLog("GoldInterface asked for before Init: creating the wallet");
    Init();
  }
  return *goldInterface_;
}

}  // namespace PlayerInfo
