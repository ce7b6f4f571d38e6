#pragma once
// The texts shown to the player, by key, in the language the player chose (English unless the device
// settings say otherwise).
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/BaseStrConfigurationTable.h"
#include "core/language/LanguageConfigInfo.h"

enum class Language { English, Chinese };

class LanguageConfig : public BaseStrConfigurationTable<LanguageConfigInfo> {
  TIDY_TYPE_NAME("LanguageConfig")

 public:
  ~LanguageConfig() override;

  // The column every text is read from; the device settings set it from the save.
  static void SetLanguage(Language language) { current = language; }
  static Language CurrentLanguage() { return current; }
  // "en" and "zh", as the table's columns and the save name them; nothing for any other code.
  static std::string_view Code(Language language) { return language == Language::Chinese ? "zh" : "en"; }
  static std::optional<Language> FromCode(std::string_view code);

  // The text in the current language; a key without a row is logged and shown as the key itself, a
  // row without a text in that language shows its English one (logged once per key).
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

 private:
  std::string_view InCurrentLanguage(const LanguageConfigInfo& row) const;

  static inline Language current = Language::English;
  mutable std::set<std::string, std::less<>> untranslatedNamed;
};
