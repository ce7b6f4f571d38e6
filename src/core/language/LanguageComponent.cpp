#include "core/language/LanguageComponent.h"

#include "core/config/ConfigManager.h"
#include "core/language/LanguageConfig.h"
#include "platform/resources.h"
#include "platform/ui.h"

void LanguageComponent::Fill() {
  // Every label on the node: a plain one and a rich one may sit side by side. A panel shown again
  // mostly finds its captions as they were, and copies nothing.
  std::string_view content;
  bool looked = false;
  for (const auto& component : node()->components()) {
    auto* label = engine::ComponentAs<engine::Text>(component.get());
    if (!label || label->IsDestroyPending()) continue;
    if (!looked) {
      const LanguageConfig* texts = ConfigManager::GetConfig<LanguageConfig>();
      // Without the table the key stands in, as it does for a key the table lacks.
      content = texts ? texts->Content(key) : std::string_view(key);
      looked = true;
    }
    if (label->text() != content) label->SetText(std::string(content));
  }
}

TIDY_REGISTER_COMPONENT(LanguageComponent)
