#include "ui/hud/UIMessage.h"

#include <string_view>

#include "platform/resources.h"
#include "ui/form/FormRegistry.h"

TIDY_REGISTER_COMPONENT(UIMessage)
TIDY_REGISTER_FORM(UIMessage)

using engine::Tweens;

namespace {

// The text of a show call: callers box a std::string, but a literal or a view says the same.
bool MessageText(const std::vector<std::any>& args, std::string& text) {
  if (args.empty()) return false;
  const std::any& a = args.front();
  if (const auto* s = std::any_cast<std::string>(&a)) {
    text = *s;
  } else if (const auto* v = std::any_cast<std::string_view>(&a)) {
    text = std::string(*v);
  } else if (const auto* c = std::any_cast<const char*>(&a); c && *c) {
    text = *c;
  } else {
    return false;
  }
  return true;
}

}  // namespace

void UIMessage::Awake() {
  BaseUI::Awake();
  if (!lb_message) ErrLog("lb_message is not set; messages show as an empty toast");
}

void UIMessage::Fields(engine::FieldVisitor& v) {
  BaseUI::Fields(v);
  v.Field("lb_message", lb_message);
  v.Field("bg", bg);
}

void UIMessage::OnShow(const std::vector<std::any>& args) {
  std::string text;
  if (!MessageText(args, text)) ErrLog("没有消息内容");
  if (lb_message) lb_message->SetText(std::move(text));
  // The cycle of the message this one replaces ends here, and its closing step with it.
  if (playAnimation.IsActive()) playAnimation.Kill();
  PlayAnimation();
}

void UIMessage::PlayAnimation() {
  // Hidden before the frame is drawn, so a replaced message never flashes at full size.
  canvasGroup->SetAlpha(0);
  if (bg) bg->SetLocalScale(glm::vec3(0.0f));
  playAnimation = Tweens::NewSequence();
  playAnimation.Append(Tweens::Scale(bg, 1.0f, kPopSeconds))
      .Join(Tweens::Fade(canvasGroup, 1.0f, kPopSeconds))
      .AppendInterval(kHoldSeconds)
      .Append(Tweens::Fade(canvasGroup, 0.0f, kFadeSeconds))
      .AppendCallback([self = engine::Weak<UIMessage>(this)] {
        if (UIMessage* me = self.Get()) me->CloseForm();
      });
  // Closing the form from outside (its tweens are killed with its node) ends the cycle too.
  playAnimation.SetTarget(node());
}
