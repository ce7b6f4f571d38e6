/*
 * Takes one file through a chain of checks, from text to JSON to class name to factory, and builds
 * the asset only when all have passed. The asset is then filled in two steps, its own fields first
 * and its further content second, and OnEnable comes last because it works on the complete data.
 * The caller owns the result.
 */
#include "core/config/ConfigFile.h"

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/resources.h"

std::unique_ptr<ConfigAsset> ConfigFile::Load(std::string_view resourcePath, std::string_view expectedClass,
                                              const ConfigRegistry::Factory* factory) {
  const std::string file = std::string(resourcePath) + ".json";
  auto text = engine::Resources::ReadText(resourcePath, ".json");
  if (!text) return nullptr;  // Resources named the missing file

  std::string reason;
  std::optional<nlohmann::json> parsed = engine::Resources::ParseJson(*text, &reason);
  if (!parsed) {
    engine::log::Error("ConfigManager: " + file + " is not valid JSON (" + reason + "); the asset is skipped");
    return nullptr;
  }
  const nlohmann::json& json = *parsed;
  if (!json.is_object()) {
    engine::log::Error("ConfigManager: " + file + " must hold one JSON object; the asset is skipped");
    return nullptr;
  }

  std::string className;
  if (auto it = json.find("class"); it != json.end()) {
    if (!it->is_string()) {
      engine::log::Error("ConfigManager: " + file + ": \"class\" must be a text; the asset is skipped");
      return nullptr;
    }
    className = it->get<std::string>();
  } else if (!expectedClass.empty()) {
    className = expectedClass;
  } else {
    engine::log::Error("ConfigManager: " + file + " names no class (a \"class\" key); the asset is skipped");
    return nullptr;
  }
  // A file without a class key took its name from expectedClass just above, so this can refuse
  // only a file that names another class.
  if (!expectedClass.empty() && className != expectedClass) {
    engine::log::Error("ConfigManager: " + file + " holds a " + className + ", not a " + std::string(expectedClass) +
                       "; the asset is skipped");
    return nullptr;
  }
  // A factory passed in wins over the registry, so a class can be loaded this way without being
  // registered.
  if (!factory) factory = ConfigRegistry::Instance().Find(className);
  if (!factory) {
    engine::log::Error("ConfigManager: " + file + ": no configuration class is registered as \"" + className +
                       "\"; the asset is skipped");
    return nullptr;
  }

  std::unique_ptr<ConfigAsset> asset = (*factory)();
  engine::JsonFieldReader reader(json, "ConfigManager", file, "the asset", "the asset is skipped");
  asset->Fields(reader);
  // "class" was read above and "tableList" is left to ReadContent, so both are named here as known
  // keys. The call precedes the failure check so that a refused asset still gets its unknown keys
  // reported.
  reader.ReportUnknown({"class", "tableList"});
  if (reader.failed()) return nullptr;
  if (!asset->ReadContent(json, file)) return nullptr;
  asset->OnEnable();
  return asset;
}
