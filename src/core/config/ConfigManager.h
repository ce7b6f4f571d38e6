#pragma once
// Every configuration asset, loaded at boot from assets/Config/ and handed out by class.
//
//   ConfigManager::Instance().LoadConfig();
//   const SpriteConfig* sprites = ConfigManager::GetConfig<SpriteConfig>();
//
// Files load in name order; when two files hold the same class, the first one is used. A class that
// was not loaded at boot is looked for at "Config/" + its short name, once per run: a class not found
// there answers none from then on without another line.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "core/config/ConfigAsset.h"
#include "core/config/ConfigRegistry.h"

class General;

class ConfigManager : public Singleton<ConfigManager> {
  TIDY_TYPE_NAME("ConfigManager")

 public:
  static constexpr std::string_view kFolder = "Config";

  // Loads every file of the folder; returns how many assets were read.
  int LoadConfig();

  // Asked every frame by every carrier (speeds, capacities, bag slots): each type's answer is kept
  // until the tables change.
  template <class T>
  static T* GetConfig() {
    static std::uint64_t answered = 0;
    static T* answer = nullptr;
    ConfigManager& self = Instance();
    if (answered == changes_) return answer;
    if (ConfigAsset* found = self.Find(T::kFullTypeName)) {
      answer = dynamic_cast<T*>(found);
    } else {
      static const ConfigRegistry::Factory factory = [] { return std::make_unique<T>(); };
      answer = dynamic_cast<T*>(self.LoadMissing(T::kFullTypeName, factory));
    }
    answered = changes_;
    return answer;
  }
  ConfigManager() { ++changes_; }
  ~ConfigManager() override { ++changes_; }

  static General* general();

  // Registers an asset under its full type name unless one is there; false when it was not taken.
  bool Register(std::unique_ptr<ConfigAsset> asset);
  ConfigAsset* Find(std::string_view fullTypeName) const;
  const std::map<std::string, std::unique_ptr<ConfigAsset>, std::less<>>& dict() const { return dict_; }

  // The text between the first and the second point of a full type name, or the whole name.
  static std::string_view ShortName(std::string_view fullTypeName);

 private:
  ConfigAsset* LoadMissing(std::string_view fullTypeName, const ConfigRegistry::Factory& factory);

  std::map<std::string, std::unique_ptr<ConfigAsset>, std::less<>> dict_;
  std::set<std::string, std::less<>> failed_;  // looked for once this run and not found
  // Counts every change of the tables (of any manager: one made after a reset may take the old one's
  // address); never 0, which no answer was given at.
  static inline std::uint64_t changes_ = 1;
};
