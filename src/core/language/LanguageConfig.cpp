/*
 * Looks up player texts by key, with the key itself as fallback, and fills placeholders on
 * request.
 */
#include "core/language/LanguageConfig.h"

#include "core/config/ConfigRegistry.h"
#include "core/text/TextFormat.h"
#include "platform/log.h"

LanguageConfig::~LanguageConfig() = default;

// The view points into the row or, for an unknown key, into the caller's own buffer, which must
// then outlive it.
std::string_view LanguageConfig::Content(std::string_view key) const {
  if (const LanguageConfigInfo* row = GetConfigInfoByKey(key)) return row->en;
  engine::log::Warning("not fin key:" + std::string(key));
  return key;
}

std::string LanguageConfig::GetStringContent(std::string_view key, std::span<const std::string> args) const {
  std::vector<TextArg> list(args.begin(), args.end());
  return TextFormat::Format(GetStringContent(key), std::span<const TextArg>(list));
}

TIDY_REGISTER_CONFIG(LanguageConfig)
