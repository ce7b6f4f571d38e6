#pragma once
// The no-ads products as this build sells them. There is no store SDK behind it: a purchase succeeds
// at once and grants its entitlement, the way a store's confirmation would, and the outcome reaches
// the panels through the purchase events (PurchaseSuccess / PurchaseFail with the product id).
//   "noadsplus"  no advertisements for ever (the saved "isNoAdd")
//   "noadslite"  no advertisements for NOADSLITESECONDS, through the no-ads buff
#include <string_view>

namespace NoAdPurchase {

inline constexpr float NOADSLITESECONDS = 7 * 24 * 3600;

// True when the product was granted; an unknown product, or one that cannot be granted now, fails.
bool Buy(std::string_view productId);

}  // namespace NoAdPurchase
