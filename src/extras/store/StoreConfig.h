#pragma once
// The store's offers, in the designer's order.
#include <string>
#include <vector>

#include "core/config/BaseConfigurationTable.h"
#include "extras/store/StoreConfigInfo.h"

namespace Store {

class StoreConfig : public BaseConfigurationTable<StoreConfigInfo> {
  TIDY_TYPE_NAME("Store.StoreConfig")

 public:
  void OnEnable() override;
  // One line per problem: a repeated ID, a purchase not priced in diamonds (the price is always
  // taken in diamonds), an advertisement row whose range does not read, not exactly one such row.
  std::vector<std::string> Validate() const;
};

}  // namespace Store
