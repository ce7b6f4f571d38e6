/*
 * Turns an opened area or house into a language text keyed by its kind, with its WorldID as the
 * single argument, then shows that text and emits the coin event.
 */
#include "ui/hud/UnlockCheer.h"

#include "core/config/ConfigManager.h"
#include "core/events/EventManager.h"
#include "core/language/LanguageConfig.h"
#include "core/message/MessageSeam.h"
#include "core/text/TextFormat.h"
#include "model/house/EmployHouse.h"
#include "model/house/ItemHouse.h"
#include "model/house/TrashCanHouse.h"
#include "model/world/WorldInfo.h"

namespace UnlockCheer {

namespace {
std::string Text(const std::string& key, std::initializer_list<std::string> args) {
  const LanguageConfig* texts = ConfigManager::GetConfig<LanguageConfig>();
  // Without a language config the raw key comes back, so the toast still has something to show.
  return texts ? texts->GetStringContent(key, args) : key;
}
}  // namespace

std::string TextFor(const K537_Game::WorldInfo& world) {
  return Text("Unlock_World", {TextFormat::Format("{0}", world.WorldID())});
}

std::string TextFor(const K537_Game::BaseHouse& house) {
  std::string_view kind;
  if (dynamic_cast<const K537_Game::EmployHouse*>(&house)) kind = K537_Game::EmployHouse::kHouseName;
  else if (dynamic_cast<const K537_Game::ItemHouse*>(&house)) kind = K537_Game::ItemHouse::kHouseName;
  else if (dynamic_cast<const K537_Game::TrashCanHouse*>(&house)) kind = K537_Game::TrashCanHouse::kHouseName;
  // A house of any other kind gives an empty text, which Cheer does not show.
  if (kind.empty()) return {};
  return Text("Unlock_" + std::string(kind), {TextFormat::Format("{0}", house.WorldID())});
}

void Cheer(const std::string& text) {
  if (!text.empty()) MessageSeam::Show(text);
  // Outside the test above, so the effect is raised even when there is no text.
  EventManager::Instance().EmitEvent(EventEnum::ShowGoldEffect);
}

}  // namespace UnlockCheer
