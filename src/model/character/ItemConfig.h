#pragma once
// The tools of the item house and the hero, by ItemID.
#include <string>
#include <vector>

#include "core/config/BaseConfigurationTable.h"
#include "model/character/ItemConfigInfo.h"

namespace K537_Game {

class ItemConfig : public BaseConfigurationTable<ItemConfigInfo> {
  TIDY_TYPE_NAME("K537_Game.ItemConfig")

 public:
  // What a row's numbers are held to at load (with an error line).
  static constexpr int kMaxCapacity = 10'000;
  static constexpr float kMaxRentSeconds = 30.0f * 24 * 3600;

  // Holds every row's numbers to their range, then logs what Validate finds.
  void OnEnable() override;

  // What is wrong with the rows, one line each: no row 0, a repeated ItemID, a rentable tool priced in
  // anything but gold (the item house checks the row's currency but always takes gold, so such a
  // row could never be charged as it says).
  std::vector<std::string> Validate() const;

  // The row of the id. A missing row was logged by the table; the formulas then use row 0 (no tool)
  // rather than fail, and an empty row when even that is missing.
  static const ItemConfigInfo& Item(int itemID);
};

}  // namespace K537_Game
