/*
 * Reads the config folder into a table keyed by full type name and fills gaps on demand.
 * LoadConfig parses the files, then hands each asset to Register; GetConfig in the header asks
 * Find and, on a miss, LoadMissing. Register and LoadMissing raise changes_, which makes GetConfig
 * look its kept answers up again.
 */
#include "core/config/ConfigManager.h"

#include "core/config/ConfigFile.h"
#include "core/config/General.h"
#include "core/text/TextFormat.h"
#include "platform/log.h"
#include "platform/resources.h"

int ConfigManager::LoadConfig() {
  std::vector<std::unique_ptr<ConfigAsset>> assets;
  for (const std::string& path : engine::Resources::List(kFolder))
    if (auto asset = ConfigFile::Load(path)) assets.push_back(std::move(asset));
  Log(TextFormat::Format("加载到{0}个配置", assets.size()));
  // Counts the assets read, so duplicates that Register turns away below are included.
  const int count = static_cast<int>(assets.size());
  for (auto& asset : assets) Register(std::move(asset));
  return count;
}

General* ConfigManager::general() { return GetConfig<General>(); }

bool ConfigManager::Register(std::unique_ptr<ConfigAsset> asset) {
  if (!asset) return false;
  std::string name(asset->FullTypeName());
  ++changes_;
  // When the name is taken, try_emplace leaves the pointer unmoved and the newcomer is destroyed
  // with the parameter.
  return dict_.try_emplace(std::move(name), std::move(asset)).second;
}

ConfigAsset* ConfigManager::Find(std::string_view fullTypeName) const {
  auto it = dict_.find(fullTypeName);
  return it == dict_.end() ? nullptr : it->second.get();
}

std::string_view ConfigManager::ShortName(std::string_view fullTypeName) {
  auto first = fullTypeName.find('.');
  if (first == std::string_view::npos) return fullTypeName;
  auto rest = fullTypeName.substr(first + 1);
  // Without a second point, find gives npos and substr keeps the rest: "A.B" and "A.B.C" both give
  // "B".
  return rest.substr(0, rest.find('.'));
}

ConfigAsset* ConfigManager::LoadMissing(std::string_view fullTypeName, const ConfigRegistry::Factory& factory) {
  // Asked for on every lookup, a table that cannot be had would be read again and logged each time.
  if (failed_.contains(fullTypeName)) return nullptr;
  engine::log::Warning("资源没有被加载:" + std::string(fullTypeName));
  const std::string shortName(ShortName(fullTypeName));
  std::unique_ptr<ConfigAsset> asset = ConfigFile::Load(std::string(kFolder) + "/" + shortName, fullTypeName, &factory);
  if (!asset) {
    engine::log::Error("获取配置发生错误 没有找到此配置:" + shortName);
    failed_.emplace(fullTypeName);
    ++changes_;
    return nullptr;
  }
  ConfigAsset* raw = asset.get();
  dict_.insert_or_assign(std::string(fullTypeName), std::move(asset));
  // The assignment above destroys any asset already held under this name, so pointers kept by
  // GetConfig must be looked up again.
  ++changes_;
  return raw;
}
