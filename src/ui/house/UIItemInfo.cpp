/*
 * Runs the tool shop: it borrows a preview camera, shows the chosen tool on a worker model through
 * it, and rents the tool for gold or after an advertisement. OnShow takes the camera and house,
 * and Refresh redraws everything that depends on the selected tool, including the model. Both ways
 * of paying meet in BuyTool, which swaps the shop for the confirmation. OnClose gives back the
 * model and then the camera, so the next showing borrows again.
 */
#include "ui/house/UIItemInfo.h"

#include <algorithm>

#include "core/math/ExtendMethod.h"
#include "core/text/TextFormat.h"
#include "core/text/TimeSpanText.h"
#include "gameplay/common/RewardAdGate.h"
#include "model/character/ItemConfig.h"
#include "platform/physics.h"
#include "platform/resources.h"
#include "presentation/shoot/ShootManager.h"
#include "ui/form/FormRegistry.h"
#include "ui/form/UI.h"
#include "ui/house/IItemPreviewSource.h"
#include "ui/house/PanelWidgets.h"
#include "ui/house/UItool.h"

using K537_Game::ItemConfig;

TIDY_REGISTER_COMPONENT(UIItemInfo)
TIDY_REGISTER_FORM(UIItemInfo)

namespace {
// A button's place here is the index Select uses in childList, so this order must match the order
// in which the tool children are found.
constexpr const char* kSelectButtons[UIItemInfo::kToolCount] = {"btn_saoba", "btn_xichenqi", "btn_qingjieche"};

std::string Seconds(float seconds) {
  // Widened to double before multiplying, because a float's roughly seven digits would round large
  // tick counts; the cast then drops any fraction of a tick.
  return TimeSpanText::HhMmSs(static_cast<std::int64_t>(static_cast<double>(seconds) * TimeSpanText::kTicksPerSecond));
}
}  // namespace

void UIItemInfo::Awake() {
  BaseUI::Awake();
  childList = node()->GetComponentsInChildren<UIItemInfo_Child>(true);
  if (childList.size() != kToolCount)
    ErrLog(TextFormat::Format("the shop has {0} tool children; its three selection buttons need 3", childList.size()));
  // Stays null when the template has no tool children, which is why Refresh and OnClick check it.
  currentItem = childList.empty() ? nullptr : childList.front();
}

void UIItemInfo::OnShow(const std::vector<std::any>& args) {
  // A camera still held from an earlier showing is kept, so showing the shop twice without closing
  // it does not borrow a second one.
  if (!cell.Get()) {
    ShootManager* shoot = ShootManager::Instance();
    cell = engine::Weak<CameraIndependent>(shoot ? shoot->GetCameraIndependent() : nullptr);
  }
  if (CameraIndependent* camera = cell.Get()) {
    // A camera waiting in the manager draws nothing anybody sees; only a shown shop's does.
    if (engine::Camera* lens = camera->Camera()) {
      lens->SetEnabled(true);
      lens->backgroundColor = kPreviewBackground;
    }
    if (Item) Item->renderTexture = camera->RenderTexture();
  }
  if (args.empty()) return;
  // The pointer form of any_cast gives nullptr for an argument of another type instead of
  // throwing.
  auto* const* shown = std::any_cast<K537_Game::ItemHouse*>(&args[0]);
  itemHouse = shown ? *shown : nullptr;
  if (!itemHouse) WarnLog("shown without an ItemHouse; the shop works without a house");
  Refresh();
  for (UIItemInfo_Child* child : childList) child->SetItemHouse(itemHouse);
}

void UIItemInfo::Refresh() {
  for (UIItemInfo_Child* child : childList)
    if (child->outline) child->outline->effectColor = child == currentItem ? kSelectedColor : kOtherColor;
  if (!currentItem) return;
  const int itemID = currentItem->itemID;
  // The buy group hides only while this house has the selected tool's rental running; without a
  // house it shows.
  PanelWidgets::SetActive(Buy, !(itemHouse && itemHouse->IsActive(itemID)));
  Preview(itemID);
  const auto& row = ItemConfig::Item(itemID);
  PanelWidgets::SetText(lb_cost, PanelWidgets::Money(row.GoldPrize));
  ExtendMethod::SetImage(nd_prize, engine::EnumName(row.PrizeType), false);
  PanelWidgets::SetText(lb_getTime, Seconds(row.AddTime));
  PanelWidgets::SetText(lb_adTime, Seconds(row.AdAddTime));
}

void UIItemInfo::Select(std::size_t index) {
  if (index >= childList.size()) {
    WarnLog(TextFormat::Format("no tool child {0} to select", index));
    return;
  }
  currentItem = childList[index];
  Refresh();
}

void UIItemInfo::Preview(int itemID) {
  // Refresh runs for more reasons than a new selection, so a model already showing this tool is
  // kept. The weak reference also notices a destroyed model, which is then taken again although
  // the number matches.
  if (hireWorkComponent.Get() && previewItemID == itemID) return;
  // Clears the remembered tool as well, so if no new model can be had below, the next Refresh
  // tries again.
  ReturnPreview();
  CameraIndependent* camera = cell.Get();
  if (!camera) return;
  IItemPreviewSource* source = IItemPreviewSource::Current();
  if (!source) {
    if (!toldNoSource) WarnLog("no worker models to preview; the tool shows without a model");
    toldNoSource = true;
    return;
  }
  engine::Node* model = source->TakePreview(itemID, kPreviewWorker, camera->node());
  if (!model) {
    WarnLog(TextFormat::Format("no preview model for tool {0}", itemID));
    return;
  }
  hireWorkComponent = engine::Weak<engine::Node>(model);
  previewItemID = itemID;
  // The whole model in the picture, whatever its size: the camera frames its largest side.
  if (const auto* box = model->GetComponentInChildren<engine::BoxCollider>(true)) {
    const glm::vec3 extents = box->size.get() * model->localScale();
    const float largest = std::max({std::abs(extents.x), std::abs(extents.y), std::abs(extents.z)});
    // An orthographic size is half the height seen, so half the largest side just fits and 0.3 is
    // the margin. A scaled box of 1 by 2 by 0.5 gives 0.5 * 2 + 0.3 = 1.3.
    camera->SetOrthographicSize(0.5f * largest + 0.3f);
  }
}

void UIItemInfo::ReturnPreview() {
  engine::Node* model = hireWorkComponent.Get();
  hireWorkComponent = engine::Weak<engine::Node>();
  previewItemID = -1;
  if (!model) return;
  if (IItemPreviewSource* source = IItemPreviewSource::Current()) source->ReturnPreview(model);
}

void UIItemInfo::OnClose() {
  // The model hangs under the camera's node, so it must leave before the camera is recycled, or it
  // would go back to the manager with it.
  ReturnPreview();
  if (CameraIndependent* camera = cell.Get()) {
    if (camera->Camera()) camera->Camera()->SetEnabled(false);
    if (ShootManager* shoot = ShootManager::Instance()) shoot->Recycle(camera);
  }
  cell = engine::Weak<CameraIndependent>();
  // Lets go of the camera's texture, so the image no longer shows what a later borrower of that
  // camera draws.
  if (Item) Item->renderTexture.reset();
}

void UIItemInfo::OnClick(std::string name) {
  for (std::size_t i = 0; i < kToolCount; ++i)
    if (name == kSelectButtons[i]) {
      Select(i);
      return;
    }
  if (name != "btn_get" && name != "btn_add") {
    BaseUI::OnClick(std::move(name));
    return;
  }
  if (!currentItem) return;
  if (!itemHouse) {
    WarnLog("no item house to rent from");
    return;
  }
  const int itemID = currentItem->itemID;
  if (name == "btn_get") {
    BuyTool(itemHouse, itemID, false);
    return;
  }
  // The tool and the house are the ones asked for now, whatever the shop shows when the
  // advertisement ends.
  engine::Weak<UIItemInfo> self(this);
  K537_Game::ItemHouse* house = itemHouse;
  // The shop may be destroyed while the advertisement runs. The weak reference detects that, and
  // the earned rental is then given straight to the house, without a confirmation.
  K537_Game::RewardAdGate::ShowRewardAd(kAdReason, true, [self, house, itemID] {
    if (UIItemInfo* shop = self.Get()) shop->BuyTool(house, itemID, true);
    else if (house) house->BuyBuff(itemID, true);
  });
}

void UIItemInfo::BuyTool(K537_Game::ItemHouse* house, int itemID, bool passMoney) {
  // A refused purchase leaves the shop open and unchanged.
  if (!house || !house->BuyBuff(itemID, passMoney)) return;
  // After an advertisement the shop may already show another house, whose display this rental does
  // not affect.
  if (house == itemHouse) Refresh();
  if (UI* ui = UI::Existing()) {
    ui->ShowForm<UItool>(std::vector<int>{itemID});
    ui->CloseForm<UIItemInfo>();
  }
}

void UIItemInfo::Fields(engine::FieldVisitor& v) {
  BaseUI::Fields(v);
  v.Field("lb_cost", lb_cost);
  v.Field("lb_getTime", lb_getTime);
  v.Field("lb_adTime", lb_adTime);
  v.Field("nd_prize", nd_prize);
  v.Field("Buy", Buy);
  v.Field("Item", Item);
}
