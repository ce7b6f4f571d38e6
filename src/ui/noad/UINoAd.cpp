/*
 * Assigns the two product ids, refreshes the entries on each show, and turns purchase events into
 * toasts. The entries themselves start the purchases.
 */
#include "ui/noad/UINoAd.h"

#include "core/ads/AdManager.h"
#include "core/config/ConfigManager.h"
#include "core/language/LanguageConfig.h"
#include "core/message/MessageSeam.h"
#include "platform/resources.h"
#include "ui/form/FormRegistry.h"

TIDY_REGISTER_COMPONENT(UINoAd)
TIDY_REGISTER_FORM(UINoAd)

namespace {

void Toast(std::string_view key) {
  // Without the language table the key itself is shown, so the player still gets an answer.
  const LanguageConfig* texts = ConfigManager::GetConfig<LanguageConfig>();
  MessageSeam::Show(texts ? texts->GetStringContent(key) : std::string(key));
}

}  // namespace

void UINoAd::Fields(engine::FieldVisitor& v) {
  BaseUI::Fields(v);
  v.Field("lb_LeftTime", lb_LeftTime);
  v.Field("itemList", itemList);
}

void UINoAd::Awake() {
  BaseUI::Awake();
  if (itemList.size() != 2 || !itemList[0] || !itemList[1]) {
    ErrLog("the no-ads panel needs exactly two product entries; it has " + std::to_string(itemList.size()));
  } else {
    // Overwrites whatever id the entry was loaded with; the order in itemList decides which
    // product each one sells.
    itemList[0]->productId = AdManager::NOADSLITE;
    itemList[1]->productId = AdManager::NOADSPLUS;
  }
  RegEvent(EventEnum::PurchaseFail, [](const std::string&) { Toast("BuyFail"); });
  RegEvent(EventEnum::PurchaseSuccess, [](const std::string&) { Toast("BuySuccess"); });
}

void UINoAd::OnShow(const std::vector<std::any>&) {
  for (UINoAd_Child* item : itemList)
    if (item) item->Refresh();
}
