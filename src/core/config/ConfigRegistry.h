#pragma once
// The configuration classes by the name their files use (the full type name). A class registers once,
// in its .cpp: TIDY_REGISTER_CONFIG(SpriteConfig).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/ConfigAsset.h"

class ConfigRegistry {
 public:
  using Factory = std::function<std::unique_ptr<ConfigAsset>()>;
  static ConfigRegistry& Instance();

  void Register(std::string_view fullTypeName, Factory factory);
  // nullptr for a name no class registered.
  const Factory* Find(std::string_view fullTypeName) const;
  std::vector<std::string> Names() const;

 private:
  std::vector<std::pair<std::string, Factory>> factories_;
};

#define TIDY_REGISTER_CONFIG(T)                                                                   \
  static const bool tidy_config_registered_##T = (::ConfigRegistry::Instance().Register(       \
                                                       T::kFullTypeName, [] { return std::make_unique<T>(); }), \
                                                   true);
