#pragma once
// Hands out the active wallet. All earning and spending goes through GoldInterface(); Gold() and
// Diamond() read the wallet this manager created, whatever interface is active.
#include <memory>

#include "core/Singleton.h"
#include "model/player/IGoldInterface.h"
#include "model/player/WorldGoldManager.h"

namespace PlayerInfo {

class PlayerManager : public Singleton<PlayerManager> {
  TIDY_TYPE_NAME("PlayerInfo.PlayerManager")

 public:
  // Creates the game's one wallet (world number 0) and makes it active.
  void Init() override;
  // Makes the given interface active without creating a wallet.
  void Init(IGoldInterface* goldInterface);
  void ChangeGoldInfo(IGoldInterface* goldInterface) { goldInterface_ = goldInterface; }

  // Never null: asked before boot's Init, it creates the wallet (with a warning) rather than let a
  // caller crash.
  IGoldInterface& GoldInterface();
  WorldGoldManager* GoldManager() const { return goldManager.get(); }

  double Gold() const { return goldManager ? goldManager->Gold() : 0; }
  int Diamond() const { return goldManager ? goldManager->Diamond() : 0; }

 private:
  friend class Singleton<PlayerManager>;
  PlayerManager() = default;

  std::unique_ptr<WorldGoldManager> goldManager;
  IGoldInterface* goldInterface_ = nullptr;
};

}  // namespace PlayerInfo
