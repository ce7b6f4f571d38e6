#pragma once
// The texts shown to the player, by key; the game shows the English column.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/BaseStrConfigurationTable.h"
#include "core/language/LanguageConfigInfo.h"

class LanguageConfig : public BaseStrConfigurationTable<LanguageConfigInfo> {
  TIDY_TYPE_NAME("LanguageConfig")

 public:
  ~LanguageConfig() override;

  // The English text; a key without a row is logged and shown as the key itself.
  std::string GetStringContent(std::string_view key) const { return std::string(Content(key)); }
  // The same, as the table keeps it (or `key` itself): for a caller that compares before it copies.
  std::string_view Content(std::string_view key) const;
  // The text used as a composite format: args fill {0}, {1}, ...; when {0} is "1", the row
  // key + kOneSuffix is used instead where there is one (a count's singular).
  static constexpr std::string_view kOneSuffix = "_One";
  std::string GetStringContent(std::string_view key, std::span<const std::string> args) const;
  std::string GetStringContent(std::string_view key, std::initializer_list<std::string> args) const {
    return GetStringContent(key, std::span<const std::string>(args.begin(), args.size()));
  }
};
