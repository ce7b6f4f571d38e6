/*
 * Ties a button's badge to one node of the red-point tree while the component is enabled.
 * Subclasses supply the node, the button name and the action; OnEnable hooks ShowCount to the node
 * and OnDisable unhooks it.
 */
#include "ui/hud/BadgeEntry.h"

#include "core/text/TextFormat.h"
#include "goals/redpoint/RedPointManager.h"
#include "ui/house/PanelWidgets.h"

using RedPoint::RedPointManager;

void BadgeEntry::OnEnable() {
  BaseMonBehaviour::OnEnable();
  engine::Weak<BadgeEntry> self(this);
  RedPoint::RedPointSystem& tree = RedPointManager::Instance().Tree();
  tree.SetRedPointNodeCallBack(BadgeNode(), [self](RedPoint::RedPointNode* node) {
    if (BadgeEntry* entry = self.Get()) entry->ShowCount(node->pointNum);
  });
  // The count already in the tree is drawn at once, so the badge need not wait for a callback.
  ShowCount(tree.GetPointNum(BadgeNode()));
}

void BadgeEntry::OnDisable() {
  // An empty callback replaces the one set in OnEnable; the HasInstance test keeps a late disable
  // from asking for a manager that does not exist.
  if (RedPointManager::HasInstance()) RedPointManager::Instance().Tree().SetRedPointNodeCallBack(BadgeNode(), {});
  BaseMonBehaviour::OnDisable();
}

void BadgeEntry::ShowCount(int count) {
  PanelWidgets::SetActive(badge, count > 0);
  PanelWidgets::SetText(lb_badge, TextFormat::Format("{0}", count));
}

void BadgeEntry::OnClick(std::string name) {
  if (name != EntryButton()) {
    BaseMonBehaviour::OnClick(std::move(name));
    return;
  }
  Open();
}

void BadgeEntry::Fields(engine::FieldVisitor& v) {
  BaseMonBehaviour::Fields(v);
  v.Field("badge", badge);
  v.Field("lb_badge", lb_badge);
}
