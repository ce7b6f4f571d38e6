#include "core/language/LanguageComponent.h"

#include "core/config/ConfigManager.h"
#include "core/language/LanguageConfig.h"
#include "platform/resources.h"
#include "platform/ui.h"

void LanguageComponent::OnEnable() {
  // Every label on the node: a plain one and a rich one may sit side by side.
  const auto labels = node()->GetComponents<engine::Text>();
  if (labels.empty()) return;
  const LanguageConfig* texts = ConfigManager::GetConfig<LanguageConfig>();
  // Without the table the key stands in, as it does for a key the table lacks.
  const std::string content = texts ? texts->GetStringContent(key) : key;
  for (engine::Text* label : labels) label->SetText(content);
}

TIDY_REGISTER_COMPONENT(LanguageComponent)
