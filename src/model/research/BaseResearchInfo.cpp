/*
 * Raises a saved upgrade one level per call, charging the active wallet a price, currency and cap
 * that the subclass supplies; the save key comes from the kind's name.
 */
#include "model/research/BaseResearchInfo.h"

#include "core/config/ConfigManager.h"
#include "core/language/LanguageConfig.h"
#include "core/message/MessageSeam.h"
#include "core/text/TextFormat.h"
#include "model/player/PlayerManager.h"

namespace Research {

BaseResearchInfo::BaseResearchInfo(UpgradeType type) : level("ResearchInfo_" + engine::EnumName(type), 0), type(type) {
  // Below level 0 the linear price turns negative, and paying it would hand the player money.
  level.HoldToRange(0, kMaxSavedLevel);
}

bool BaseResearchInfo::LevelUp(bool passCheckMoney) {
  if (Level() >= GetMaxLevel()) {
    const LanguageConfig* texts = ConfigManager::GetConfig<LanguageConfig>();
    MessageSeam::Show(texts ? texts->GetStringContent("AlreadyMaxLevel") : std::string("AlreadyMaxLevel"));
    return false;
  }
  if (!passCheckMoney) {
    // Priced from the level being left: in ResearchInfo, InitCost 100 and Rate 50 make going from
    // 2 to 3 cost 200.
    double price = GetLevelUpCost();
    PlayerInfo::IGoldInterface& wallet = PlayerInfo::PlayerManager::Instance().GoldInterface();
    if (!wallet.CheckEnoughCount(GetCostType(), price, false)) return false;
    // AddPrize never refuses, so the check must come first. With no carry, a gold price of 12.5
    // takes 13 and carries 0.5.
    wallet.AddPrize(GetCostType(), -price, K537_Game::GoldChangeType::Research);
  }
  level.SetValue(Level() + 1);
  return true;
}

}  // namespace Research
