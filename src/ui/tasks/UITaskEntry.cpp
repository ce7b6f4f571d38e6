#include "ui/tasks/UITaskEntry.h"

#include "core/text/TextFormat.h"
#include "goals/redpoint/RedPointConst.h"
#include "goals/redpoint/RedPointManager.h"
#include "platform/resources.h"
#include "ui/form/UI.h"
#include "ui/house/PanelWidgets.h"
#include "ui/tasks/UITask.h"

using RedPoint::RedPointConst;
using RedPoint::RedPointManager;

TIDY_REGISTER_COMPONENT(UITaskEntry)

void UITaskEntry::OnEnable() {
  BaseMonBehaviour::OnEnable();
  engine::Weak<UITaskEntry> self(this);
  RedPoint::RedPointSystem& tree = RedPointManager::Instance().Tree();
  tree.SetRedPointNodeCallBack(RedPointConst::task, [self](RedPoint::RedPointNode* node) {
    if (UITaskEntry* entry = self.Get()) entry->ShowCount(node->pointNum);
  });
  ShowCount(tree.GetPointNum(RedPointConst::task));
}

void UITaskEntry::OnDisable() {
  if (RedPointManager::HasInstance()) RedPointManager::Instance().Tree().SetRedPointNodeCallBack(RedPointConst::task, {});
  BaseMonBehaviour::OnDisable();
}

void UITaskEntry::ShowCount(int count) {
  PanelWidgets::SetActive(badge, count > 0);
  PanelWidgets::SetText(lb_badge, TextFormat::Format("{0}", count));
}

void UITaskEntry::OnClick(std::string name) {
  if (name != "btnTask") {
    BaseMonBehaviour::OnClick(std::move(name));
    return;
  }
  if (UI* ui = UI::Existing()) ui->ShowForm<UITask>();
}

void UITaskEntry::Fields(engine::FieldVisitor& v) {
  BaseMonBehaviour::Fields(v);
  v.Field("badge", badge);
  v.Field("lb_badge", lb_badge);
}
