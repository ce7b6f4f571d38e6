#pragma once
// Why gold changed. Every earner and spender names it; the wallet counts the gold per reason for the run
// (GoldLedger) and stores nothing of it.
#include "platform/enum_names.h"

namespace K537_Game {

enum class GoldChangeType : int {
  None = 0,
  Debug = 1,
  WorkShopGet = 2,
  WorkLevel = 3,
  WorkUnLock = 4,
  FactoryUnlock = 5,
  WatchVideo = 6,
  Offline = 7,
  OfflineByVideo = 8,
  OfflineByDiamond = 9,
  StoreBuy = 10,
  Research = 11,
  SellGoldCan = 12,
  RandomGift = 13,
  RandomGiftAd = 14,
  TurnTable = 15,
  FlyGold = 16,
  TaskReward = 17,
  AddItem = 18,
  ToolRental = 19,  // an item house's tool rented for gold
  CanUpgrade = 20,  // a trash-can house raised a level
};
TIDY_ENUM_NAMES(GoldChangeType, None, Debug, WorkShopGet, WorkLevel, WorkUnLock, FactoryUnlock, WatchVideo, Offline,
                OfflineByVideo, OfflineByDiamond, StoreBuy, Research, SellGoldCan, RandomGift, RandomGiftAd,
                TurnTable, FlyGold, TaskReward, AddItem, ToolRental, CanUpgrade)

}  // namespace K537_Game
