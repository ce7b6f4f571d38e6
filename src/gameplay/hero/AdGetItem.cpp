/*
 * Recomputes each frame whether the pickup is on show and switches the model and the sign
 * together. IsOffered reads the model's active state, so the result also decides whether a touch
 * offers the tool.
 */
#include "gameplay/hero/AdGetItem.h"

#include "model/character/HeroInfo.h"
#include "model/world/WorldManager.h"
#include "platform/resources.h"

namespace K537_Game {

TIDY_REGISTER_COMPONENT(AdGetItem)

void AdGetItem::Fields(engine::FieldVisitor& v) {
  BaseMonBehaviour::Fields(v);
  v.Field("WorldID", WorldID);
  v.Field("qingjieche", qingjieche);
  v.Field("shipin", shipin);
  v.Field("itemID", itemID);
}

void AdGetItem::Update() {
  WorldManager& worlds = WorldManager::Instance();
  const HeroInfo* hero = worlds.ClientCharacter();
  // A world id missing from the table just hides the pickup.
  auto found = worlds.Dict().find(WorldID);
  const bool show = hero && hero->UsingItemID() == 0 && found != worlds.Dict().end() &&
                    found->second->GetItemHouse().IsUnlock();
  if (qingjieche) qingjieche->SetActive(show);
  if (shipin) shipin->SetActive(show);
}

}  // namespace K537_Game
