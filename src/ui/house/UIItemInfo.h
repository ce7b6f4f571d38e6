#pragma once
// The tool shop of an item house: three tools to choose from, each previewed live on a worker
// through a preview camera, with its price and the rental time it gives for gold or after a
// rewarded advertisement. A rental closes the shop behind its confirmation.
#include <string>
#include <vector>

#include "model/house/ItemHouse.h"
#include "platform/ui.h"
#include "presentation/shoot/CameraIndependent.h"
#include "ui/form/BaseUI.h"
#include "ui/house/UIItemInfo_Child.h"

class UIItemInfo : public BaseUI {
  TIDY_COMPONENT("UIItemInfo")
  TIDY_TYPE_NAME("UIItemInfo")

 public:
  static std::string getPath() { return "UI/UIItemInfo"; }
  static constexpr const char* kAdReason = "ItemBuff";
  static constexpr int kToolCount = 3;
  static constexpr int kPreviewWorker = 0;  // the worker who models the tools
  static constexpr glm::vec4 kSelectedColor{0.0f, 1.0f, 0.0f, 1.0f};
  static constexpr glm::vec4 kOtherColor{1.0f, 1.0f, 1.0f, 1.0f};
  // The preview's sky: the stage colour of the panel, so the model stands in the panel, not in a box.
  static constexpr glm::vec4 kPreviewBackground{0.78f, 0.88f, 0.95f, 1.0f};

  engine::Text* lb_cost = nullptr;
  engine::Text* lb_getTime = nullptr;
  engine::Text* lb_adTime = nullptr;
  engine::Image* nd_prize = nullptr;
  engine::Node* Buy = nullptr;
  engine::RawImage* Item = nullptr;

  K537_Game::ItemHouse* ItemHouse() const { return itemHouse; }
  const std::vector<UIItemInfo_Child*>& ChildList() const { return childList; }
  UIItemInfo_Child* CurrentItem() const { return currentItem; }
  CameraIndependent* Cell() const { return cell.Get(); }
  engine::Node* PreviewModel() const { return hireWorkComponent.Get(); }

  void Awake() override;
  void OnShow(const std::vector<std::any>& args) override;
  void OnClose() override;
  void OnClick(std::string name) override;
  void Fields(engine::FieldVisitor& v) override;

  void Refresh();

 private:
  void Select(std::size_t index);
  void Preview(int itemID);
  void ReturnPreview();
  // After the price is paid or waived: the confirmation in front, the shop away.
  void BuyTool(K537_Game::ItemHouse* house, int itemID, bool passMoney);

  K537_Game::ItemHouse* itemHouse = nullptr;
  std::vector<UIItemInfo_Child*> childList;
  UIItemInfo_Child* currentItem = nullptr;
  engine::Weak<CameraIndependent> cell;
  engine::Weak<engine::Node> hireWorkComponent;
  int previewItemID = -1;
  bool toldNoSource = false;
};
