/*
 * Registers the buttons in the order they appear in the overlay's column. Each action looks up its
 * manager or form when pressed, not when registered.
 */
#include "ui/debug/DeveloperEntries.h"

#include "extras/fly/FlyGoldMgr.h"
#include "model/buff/BuffManager.h"
#include "model/player/PlayerManager.h"
#include "model/world/WorldManager.h"
#include "ui/debug/UIFPS.h"
#include "ui/form/UI.h"
#include "ui/noad/UILock.h"
#include "ui/noad/UINoAd.h"

void AddDeveloperEntries(UIFPS& overlay) {
  overlay.AddGMInfo([] { K537_Game::WorldManager::Instance().AddGold(); }, "Gold +1000");
  overlay.AddGMInfo([] { PlayerInfo::PlayerManager::Instance().GoldInterface().AddDiamond(100); }, "Diamonds +100");
  overlay.AddGMInfo([] { FlyGold::FlyGoldMgr::Instance().SetFlyInfo(FlyGold::FlyRewardType::Coin); }, "Flying coins");
  overlay.AddGMInfo([] { Buff::BuffManager::Instance().AddBuffTime(Buff::BuffType::Boost, 300); }, "Boost 5 min");
  overlay.AddGMInfo([] { UI::Instance()->ShowForm<UINoAd>(); }, "No-ads panel");
  overlay.AddGMInfo([] { UI::Instance()->ShowForm<UILock>(); }, "Lock panel");
  // The overlay stores these actions itself, so they hold it weakly and do nothing if it is gone.
  engine::Weak<UIFPS> self(&overlay);
  overlay.AddGMInfo([self] {
    if (UIFPS* o = self.Get()) {
      o->isHide = !o->isHide;
      // Passing the present state leaves the column open or closed as it was, but redraws it so
      // that the new isHide takes effect.
      o->SetOpen(o->isOpen);
    }
  }, "Show/hide FPS");
  overlay.AddGMInfo([self] {
    if (UIFPS* o = self.Get()) o->SetOpen(false);
  }, "∧  Close");
}
