/*
 * Finds a key's row, then picks the column for the language that all instances share. Plain and
 * formatted lookups end in the same column choice, so the English fallback covers singular rows
 * too.
 */
#include "core/language/LanguageConfig.h"

#include "core/config/ConfigRegistry.h"
#include "core/text/TextFormat.h"
#include "platform/log.h"

LanguageConfig::~LanguageConfig() = default;

std::optional<Language> LanguageConfig::FromCode(std::string_view code) {
  for (Language language : {Language::English, Language::Chinese})
    if (code == Code(language)) return language;
  return std::nullopt;
}

std::string_view LanguageConfig::InCurrentLanguage(const LanguageConfigInfo& row) const {
  if (current != Language::Chinese) return row.en;
  if (!row.zh.empty()) return row.zh;
  // insert reports true only for a key not yet in the set, which keeps repeated lookups from
  // repeating the warning.
  if (untranslatedNamed.insert(row.key).second)
    engine::log::Warning("LanguageConfig: " + row.key + " has no zh text; the en one is shown");
  return row.en;
}

// The result views either the row's string or the caller's own key, so it must not outlive them.
std::string_view LanguageConfig::Content(std::string_view key) const {
  if (const LanguageConfigInfo* row = GetConfigInfoByKey(key)) return InCurrentLanguage(*row);
  engine::log::Warning("not fin key:" + std::string(key));
  return key;
}

std::string LanguageConfig::GetStringContent(std::string_view key, std::span<const std::string> args) const {
  std::vector<TextArg> list(args.begin(), args.end());
  // A count of one reads its own row where the table has one: "Hire a worker", not "Hire 1 workers".
  if (!args.empty() && args[0] == "1") {
    // With key "Hire" and a first argument "1" this tries "Hire_One"; "1.0" or "01" keeps the
    // plain row.
    const std::string one = std::string(key).append(kOneSuffix);
    if (const LanguageConfigInfo* row = FindConfigInfo(one))
      return TextFormat::Format(InCurrentLanguage(*row), std::span<const TextArg>(list));
  }
  return TextFormat::Format(GetStringContent(key), std::span<const TextArg>(list));
}

TIDY_REGISTER_CONFIG(LanguageConfig)
