#include "presentation/input/TouchScreen.h"

#include <algorithm>

#include "core/IFormService.h"
#include "core/events/EventManager.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/loop.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "presentation/input/IPointerOverUI.h"

TIDY_REGISTER_COMPONENT(TouchScreen)

using engine::Input;
using engine::TouchPhase;

void TouchScreen::Update() {
  if (Input::isHandheld()) {
    ReadTouches();
  } else {
    ReadMouse();
    // Steering with the keys is playing too: it keeps the idle advertisement away like a touch.
    // A panel over the town holds the hero; keys still held steer again once it closes.
    if (keyboardSteering.Step(TownBlocked())) noTouchTime = 0;
  }
  if (isStartTime) {
    noTouchTime += engine::Time::deltaTime();
    if (noTouchTime >= NOTOUCHSEC) {
      if (IInterstitialAsker* ads = BaseMonBehaviour::InterstitialAsker()) ads->ShowInterstitialAD();
      noTouchTime = 0;
    }
  }
}

void TouchScreen::ReadTouches() {
  const int count = Input::touchCount();
  if (count == 0) {
    pinching = false;
    return;
  }
  if (count == 2) {
    Pinch();
    return;
  }
  pinching = false;
  isScale = false;
  const engine::Touch touch = Input::GetTouch(0);
  const glm::vec3 p(touch.position, 0.0f);
  if (touch.phase == TouchPhase::Began) {
    noTouchTime = 0;
    TouchStart(p);
  }
  if (touch.phase == TouchPhase::Moved) TouchMove(p);
  // The system took the touch away (a call, a gesture of its own): the hero must not walk on alone.
  if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) TouchEnd(p);
}

void TouchScreen::Pinch() {
  isScale = true;
  noTouchTime = 0;
  const engine::Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
  if (!pinching || a.fingerId != pinchFinger1 || b.fingerId != pinchFinger2) {
    // A new pinch measures from where its own fingers came down, not from where the last one ended,
    // so its first step cannot zoom the wrong way.
    pinching = true;
    pinchFinger1 = a.fingerId;
    pinchFinger2 = b.fingerId;
    oldPos1 = a.position;
    oldPos2 = b.position;
  }
  if (a.phase != TouchPhase::Moved && b.phase != TouchPhase::Moved) return;
  if (TownBlocked()) return;
  const float oldDistance = glm::distance(oldPos1, oldPos2);
  const float distance = glm::distance(a.position, b.position);
  EventManager::Instance().EmitEvent(distance > oldDistance ? EventEnum::EnlargeScreen : EventEnum::ShrinkScreen);
  oldPos1 = a.position;
  oldPos2 = b.position;
}

void TouchScreen::ReadMouse() {
  const glm::vec3 p = Input::mousePosition();
  const bool pressed = Input::GetMouseButtonDown(0), released = Input::GetMouseButtonUp(0);
  if (released) {
    // A click shorter than a frame arrives as both edges at once; it still starts before it ends.
    if (pressed) {
      noTouchTime = 0;
      TouchStart(p);
    }
    TouchEnd(p);
  } else if (pressed) {
    noTouchTime = 0;
    TouchStart(p);
  } else if (Input::GetMouseButton(0)) {
    TouchMove(p);
  } else if (const float wheel = Input::mouseScrollDelta().y; wheel != 0.0f && !IsPointerOverUI() && !TownBlocked()) {
    // Over the UI the wheel belongs to it (a list scrolls); over the town it zooms. The zoom rigs
    // move by time held, as a pinch does, so a notch zooms like a short pinch spread over the next
    // frames (same direction adds up, the other way starts over).
    const float seconds = wheel * kWheelNotchSeconds;
    wheelZoom = (wheelZoom > 0) == (seconds > 0) ? wheelZoom + seconds : seconds;
  }
  if (wheelZoom != 0.0f) {
    EventManager::Instance().EmitEvent(wheelZoom > 0 ? EventEnum::EnlargeScreen : EventEnum::ShrinkScreen);
    const float step = static_cast<float>(engine::Time::deltaTime());
    wheelZoom = wheelZoom > 0 ? std::max(0.0f, wheelZoom - step) : std::min(0.0f, wheelZoom + step);
  }
}

void TouchScreen::TouchStart(const glm::vec3& p) {
  lastTouchTime = engine::Clock::NowTicks();
  EventManager::Instance().EmitEvent(EventEnum::TouchStart, p);
  if (IsPointerOverUI()) {
    isWithOutUI = false;
  } else {
    isWithOutUI = true;
    EventManager::Instance().EmitEvent(EventEnum::TouchStartWithOutUI, p);
  }
}

void TouchScreen::TouchMove(const glm::vec3& p) {
  EventManager::Instance().EmitEvent(EventEnum::TouchMove, p);
  if (!IsPointerOverUI() && isWithOutUI) EventManager::Instance().EmitEvent(EventEnum::TouchMoveWithOutUI, p);
}

void TouchScreen::TouchEnd(const glm::vec3& p) {
  EventManager::Instance().EmitEvent(EventEnum::TouchEnd, p);
  // The joystick's release has just stopped the hero: keys still held take over again.
  keyboardSteering.Forget();
  if (!IsPointerOverUI() && isWithOutUI) EventManager::Instance().EmitEvent(EventEnum::TouchEndWithOutUI, p);
}

bool TouchScreen::TownBlocked() {
  const IFormService* forms = IFormService::Current();
  return forms && forms->BlocksTown();
}

bool TouchScreen::IsPointerOverUI() {
  const bool handheld = Input::isHandheld();
  const engine::Touch first = Input::GetTouch(0);
  if (IPointerOverUI* answerer = IPointerOverUI::Current()) {
    return handheld ? answerer->IsPointerOverUI(first.position, first.fingerId)
                    : answerer->IsPointerOverUI(glm::vec2(Input::mousePosition()), IPointerOverUI::kMouse);
  }
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return false;
  return events->IsPointerOverUI(handheld ? first.fingerId : engine::EventSystem::kMousePointer);
}
