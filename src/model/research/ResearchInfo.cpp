/*
 * Turns a configuration row into the title, picture and description to show. The tables are asked
 * on each call, and a missing one yields the raw language key or an empty sprite.
 */
#include "model/research/ResearchInfo.h"

#include "core/config/ConfigManager.h"
#include "core/config/SpriteConfig.h"
#include "core/language/LanguageConfig.h"
#include "core/text/TextFormat.h"

namespace Research {

// Both uses of configInfo here mean the parameter, so the base can read the kind before the member
// reference is bound.
ResearchInfo::ResearchInfo(const ResearchConfigInfo& configInfo)
    : BaseResearchInfo(configInfo.ResearchType), configInfo(configInfo) {}

std::string ResearchInfo::GetTitle() const {
  const LanguageConfig* texts = ConfigManager::GetConfig<LanguageConfig>();
  return texts ? texts->GetStringContent(configInfo.Title) : configInfo.Title;
}

SpriteRef ResearchInfo::GetSprite() const {
  const SpriteConfig* sprites = ConfigManager::GetConfig<SpriteConfig>();
  const SpriteInfo* row = sprites ? sprites->GetConfigInfoByKey(configInfo.Sprite) : nullptr;
  return row ? row->ImageSprite : SpriteRef{};
}

std::string ResearchInfo::GetDesc() const {
  bool minutes = Type() == UpgradeType::AutoCollectTime || Type() == UpgradeType::SpeedTime;
  // Formats Profit alone, not Profit times level: 0.05 reads as five percent at level 3 too.
  std::string value = TextFormat::Format(minutes ? "{0} min" : "{0:p0}", configInfo.Profit);
  const LanguageConfig* texts = ConfigManager::GetConfig<LanguageConfig>();
  return texts ? texts->GetStringContent(configInfo.Desc, {value}) : configInfo.Desc;
}

}  // namespace Research
