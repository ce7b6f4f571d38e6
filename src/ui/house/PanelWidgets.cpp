/*
 * Static helpers that house panels call to write labels, switch nodes and buttons, and turn
 * amounts, keys and worker numbers into text. They keep no state of their own, and look up the
 * language table and the wallet anew on each call.
 */
#include "ui/house/PanelWidgets.h"

#include "core/config/ConfigManager.h"
#include "core/language/LanguageConfig.h"
#include "core/math/BigNumber.h"
#include "core/text/TextFormat.h"
#include "model/character/HireCharacterInfo.h"
#include "model/player/PlayerManager.h"

void PanelWidgets::SetText(engine::Text* label, std::string text) {
  if (label) label->SetText(std::move(text));
}

void PanelWidgets::SetActive(engine::Node* node, bool active) {
  // Compares the node's own flag, not its parents', and leaves a node already in the asked state
  // untouched, so panels can call this on every refresh.
  if (node && node->activeSelf() != active) node->SetActive(active);
}

void PanelWidgets::SetInteractable(engine::Button* button, bool interactable) {
  if (button) button->interactable = interactable;
}

std::string PanelWidgets::Money(double amount) { return MathSelf::BigNumber(amount).ToString(); }

std::string PanelWidgets::Localised(std::string_view key) {
  const LanguageConfig* texts = ConfigManager::GetConfig<LanguageConfig>();
  return texts ? texts->GetStringContent(key) : std::string(key);
}

bool PanelWidgets::CanPay(double amount, K537_Game::PrizeType prizeType) {
  return PlayerInfo::PlayerManager::Instance().GoldInterface().CheckEnoughCount(prizeType, amount, false);
}

// A number outside the name table, negative ones included, becomes a tag such as "#-1" instead of
// indexing past the table.
std::string PanelWidgets::WorkerName(int id) {
  const auto& names = K537_Game::HireCharacterInfo::CharacterName;
  return id >= 0 && id < static_cast<int>(names.size()) ? std::string(names[static_cast<std::size_t>(id)])
                                                       : TextFormat::Format("#{0}", id);
}
