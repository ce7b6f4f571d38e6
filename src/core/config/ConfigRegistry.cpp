/*
 * Holds the factories in a list searched by exact name, in order of registration.
 */
#include "core/config/ConfigRegistry.h"

#include "platform/log.h"

ConfigRegistry& ConfigRegistry::Instance() {
  // Built on the first call, so registrations made during static initialisation find it ready
  // whichever .cpp runs first.
  static ConfigRegistry registry;
  return registry;
}

void ConfigRegistry::Register(std::string_view fullTypeName, Factory factory) {
  for (auto& [name, f] : factories_)
    if (name == fullTypeName) {
      engine::log::Error("ConfigRegistry: the configuration class " + name + " is registered twice; the first stays");
      return;
    }
  factories_.emplace_back(std::string(fullTypeName), std::move(factory));
}

const ConfigRegistry::Factory* ConfigRegistry::Find(std::string_view fullTypeName) const {
  // The result points into factories_, so a later Register may invalidate it.
  for (auto& [name, f] : factories_)
    if (name == fullTypeName) return &f;
  return nullptr;
}

std::vector<std::string> ConfigRegistry::Names() const {
  std::vector<std::string> names;
  for (auto& [name, f] : factories_) names.push_back(name);
  return names;
}
