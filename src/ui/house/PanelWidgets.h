#pragma once
// The few things every house panel does to its widgets: write a label, write money, and ask whether
// the wallet covers a price without telling the player. Every widget may be missing from a template:
// a missing one is skipped, the panel goes on. Pictures go through ExtendMethod::SetImage.
#include <string>
#include <string_view>

#include "model/player/PrizeType.h"
#include "platform/ui.h"

class PanelWidgets {
 public:
  static void SetText(engine::Text* label, std::string text);
  static void SetActive(engine::Node* node, bool active);
  static void SetInteractable(engine::Button* button, bool interactable);
  // Money as money is written everywhere ("1.23K").
  static std::string Money(double amount);
  // The language table's text for the key (the key itself when the table has no row).
  static std::string Localised(std::string_view key);
  // A worker's shown name by its number ("John" for 0).
  static std::string WorkerName(int id);
  // Whether the wallet holds the amount, asked quietly: what enables a buy button.
  static bool CanPay(double amount, K537_Game::PrizeType prizeType = K537_Game::PrizeType::Gold);
};
