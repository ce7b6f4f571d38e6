#pragma once
// What a store row does when bought, for both store layouts: the purchase through the store, then the
// gold burst from `flightFrom` to the header's gold counter when gold was paid. False when nothing
// was bought (the wallet told the player why).
#include "extras/store/StoreConfigInfo.h"
#include "platform/scene.h"

class StorePurchase {
 public:
  static bool Buy(const Store::StoreConfigInfo* row, engine::Node* flightFrom);
  // The burst of coins or diamonds from a node to the header's counter.
  static void PlayGoldFlight(engine::Node* from);
  static void PlayDiamondFlight(engine::Node* from);
};
