#pragma once
// Turns one configuration file into an asset: parse, find the class it names, read its fields and
// rows, run its OnEnable. Every failure is one error line naming the file; the result is then nullptr.
#include <memory>
#include <string>
#include <string_view>

#include "core/config/ConfigAsset.h"
#include "core/config/ConfigRegistry.h"

class ConfigFile {
 public:
  // `resourcePath` is like "Config/Sound" (no extension). With `expectedClass` set, the file must be
  // of that class (a file without a "class" key is taken to be of it) and `factory` builds it;
  // otherwise the class comes from the file and the registry.
  static std::unique_ptr<ConfigAsset> Load(std::string_view resourcePath, std::string_view expectedClass = {},
                                           const ConfigRegistry::Factory* factory = nullptr);
};
