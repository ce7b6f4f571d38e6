/*
 * Ties a component's event listeners and button clicks to its lifetime. Awake() hooks the buttons
 * in addBtnListenerList, while OnEnable() and OnDisable() put the adapters in EventList on and off
 * the bus; isRegister turns repeated calls into no-ops. A hooked click plays a sound, runs
 * OnClick() and then adds to the press count that all components share.
 */
#include "core/component/BaseMonBehaviour.h"

#include "core/LogClass.h"
#include "core/sound/GameSound.h"

BaseMonBehaviour::~BaseMonBehaviour() {
  // A component torn down without its inactive step must not leave listeners that point at it.
  if (isRegister && EventManager::HasInstance()) UnRegisterEvent();
}

void BaseMonBehaviour::Awake() {
  for (IButton* button : addBtnListenerList) {
    if (!button) {
      ErrLog("当前有按钮丢失 检测面板");
      continue;
    }
    // The button may outlive this component; a click after that reaches nobody.
    button->AddClickListener([self = engine::Weak<BaseMonBehaviour>(this), button] {
      BaseMonBehaviour* me = self.Get();
      if (!me) return;
      GameSound::Play("Click");
      me->OnClick(button->ButtonName());
      // Counted after the handler, so a handler that resets the count by requesting an
      // advertisement leaves it at 1, not 0.
      AddPressButtonCount();
    });
  }
}

void BaseMonBehaviour::OnEnable() { RegisterEvent(); }
void BaseMonBehaviour::OnDisable() { UnRegisterEvent(); }

void BaseMonBehaviour::Fields(engine::FieldVisitor& visitor) {
  // The visitor works on engine components, so the buttons are converted there and back. Null
  // entries keep their place in the list, and Awake() reports them.
  std::vector<engine::Component*> slots;
  for (IButton* button : addBtnListenerList) slots.push_back(dynamic_cast<engine::Component*>(button));
  visitor.ComponentListField("addBtnListenerList", slots, [](engine::Component* c) -> engine::Component* {
    return dynamic_cast<IButton*>(c) ? c : nullptr;
  });
  addBtnListenerList.clear();
  for (engine::Component* c : slots) addBtnListenerList.push_back(dynamic_cast<IButton*>(c));
}

void BaseMonBehaviour::RegisterEvent() {
  if (isRegister) return;
  isRegister = true;
  for (auto& adapter : EventList) adapter->RegisterEvent();
}

void BaseMonBehaviour::UnRegisterEvent() {
  if (!isRegister) return;
  isRegister = false;
  for (auto& adapter : EventList) adapter->UnRegisterEvent();
}

void BaseMonBehaviour::OnClick(std::string name) { WarnLog("有按钮被响应但是方法没有被重写:" + name); }

void BaseMonBehaviour::AddPressButtonCount() {
  PressButtonCount += 1;
  // The comparison is strict: with a limit of 20, press 21 is the first to ask.
  if (PressButtonCount > PRESSMAXCOUNT && interstitialAsker) interstitialAsker->ShowInterstitialAD();
}

std::string BaseMonBehaviour::TransformName() const { return node() ? node()->name() : std::string(); }

void BaseMonBehaviour::Log(std::string_view message) const { LogClass::Log(message, FullTypeName(), TransformName()); }
void BaseMonBehaviour::WarnLog(std::string_view message) const {
  LogClass::WarnLog(message, FullTypeName(), TransformName());
}
void BaseMonBehaviour::ErrLog(std::string_view message) const {
  LogClass::ErrLog(message, FullTypeName(), TransformName());
}
