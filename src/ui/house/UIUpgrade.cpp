/*
 * Fills its three labels from the hero's level when shown, and on closing decides whether to ask
 * for an interstitial. Both steps fetch the hero from WorldManager and do nothing further without
 * one.
 */
#include "ui/house/UIUpgrade.h"

#include "core/component/IInterstitialAsker.h"
#include "core/text/TextFormat.h"
#include "model/world/WorldManager.h"
#include "platform/resources.h"
#include "ui/form/FormRegistry.h"
#include "ui/house/PanelWidgets.h"

using K537_Game::HeroInfo;

TIDY_REGISTER_COMPONENT(UIUpgrade)
TIDY_REGISTER_FORM(UIUpgrade)

void UIUpgrade::OnShow(const std::vector<std::any>&) {
  const HeroInfo* hero = K537_Game::WorldManager::Instance().ClientCharacter();
  if (!hero) {
    WarnLog("no hero model to show");
    return;
  }
  const int level = hero->Level();
  PanelWidgets::SetText(title, TextFormat::Format("Level {0}", level));
  PanelWidgets::SetText(lb_after, TextFormat::Format("{0}", HeroInfo::GetLevelCapacity(level)));
  // The old capacity is looked up from the level below, not remembered: at level 3 the panel
  // compares the capacities of levels 3 and 2.
  PanelWidgets::SetText(lb_before, TextFormat::Format("{0}", HeroInfo::GetLevelCapacity(level - 1)));
}

void UIUpgrade::OnClose() {
  const HeroInfo* hero = K537_Game::WorldManager::Instance().ClientCharacter();
  // The level is read again here, so the level at closing decides: 2 returns, 3 goes on to the
  // advertisement.
  if (!hero || hero->Level() <= kInterstitialAboveLevel) return;
  if (IInterstitialAsker* ads = BaseMonBehaviour::InterstitialAsker()) ads->ShowInterstitialAD();
  else Log("no ads service: no interstitial after the level-up");
}

void UIUpgrade::Fields(engine::FieldVisitor& v) {
  BaseUI::Fields(v);
  v.Field("title", title);
  v.Field("lb_before", lb_before);
  v.Field("lb_after", lb_after);
}
