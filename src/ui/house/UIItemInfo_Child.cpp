/*
 * Writes a tool's fixed bonuses once, when the shop hands over its house, and the remaining rental
 * time on each update.
 */
#include "ui/house/UIItemInfo_Child.h"

#include "core/text/TextFormat.h"
#include "core/text/TimeSpanText.h"
#include "model/character/ItemConfig.h"
#include "platform/resources.h"
#include "ui/house/PanelWidgets.h"

using K537_Game::ItemConfig;

TIDY_REGISTER_COMPONENT(UIItemInfo_Child)

void UIItemInfo_Child::SetItemHouse(K537_Game::ItemHouse* itemHouse) {
  house = itemHouse;
  const auto& row = ItemConfig::Item(itemID);
  PanelWidgets::SetText(speed, "+" + TextFormat::FormatArg(row.MoveSpeedRatio, "P0"));
  // Item 0 is the baseline: if it carries 10 and this tool 25, the label reads "+15".
  PanelWidgets::SetText(capacity, TextFormat::Format("+{0}", row.Capacity - ItemConfig::Item(0).Capacity));
}

void UIItemInfo_Child::Update() {
  // Item 0 is the bare baseline, so no rental time is asked for it.
  if (!house || itemID == 0) return;
  const std::int64_t left = house->GetBuffLeftTime(itemID);
  // An expired or absent rental blanks the label.
  PanelWidgets::SetText(lb_leftTime, left <= 0 ? std::string() : TimeSpanText::HhMmSs(left));
}

void UIItemInfo_Child::Fields(engine::FieldVisitor& v) {
  BaseMonBehaviour::Fields(v);
  v.Field("itemID", itemID);
  v.Field("lb_leftTime", lb_leftTime);
  v.Field("speed", speed);
  v.Field("capacity", capacity);
  v.Field("outline", outline);
}
