#include "platform/input.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <variant>

namespace engine {
namespace {

constexpr int kButtons = 3;

struct MouseButtonEvent {
  int button;
  bool down;
};
struct MouseMoveEvent {
  glm::vec2 position;
};
struct ScrollEvent {
  glm::vec2 delta;
};
struct KeyEvent {
  KeyCode key;
  bool down;
};
struct TouchEvent {
  Touch touch;
};
using Event = std::variant<MouseButtonEvent, MouseMoveEvent, ScrollEvent, KeyEvent, TouchEvent>;

// `held` lasts until the release; `down` and `up` are edges that last until the next BeginFrame().
struct KeyState {
  bool held = false;
  bool down = false;
  bool up = false;
};

struct State {
  // Events of one frame the lists have room for from the start (a press is a move and a button, a
  // drag a move a frame): grown one high at a time, they called the heap now and then in play.
  static constexpr std::size_t kEventsKept = 64;
  State() {
    queue.reserve(kEventsKept);
    later.reserve(kEventsKept);
  }
  std::array<KeyState, kButtons> buttons{};
  glm::vec2 mouse{0.0f};
  glm::vec2 scroll{0.0f};
  std::unordered_map<int, KeyState> keys;
  std::vector<Touch> touches;
  std::vector<Event> queue;
  std::vector<Event> later;  // the frame's postponed events; kept with the queue for their storage
  bool handheld = false;
};

State& S() {
  static State s;
  return s;
}

// Edges come only from a change of `held`, so a repeated press of a held key sets none. A press
// and release in the same frame leave down and up true and held false.
void Press(KeyState& k, bool down) {
  if (down && !k.held) k.down = true;
  if (!down && k.held) k.up = true;
  k.held = down;
}

void ApplyTouch(const Touch& t) {
  auto& touches = S().touches;
  auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& x) { return x.fingerId == t.fingerId; });
  if (it == touches.end()) {
    // An unknown finger is added with whatever phase it reports, even if no Began came before.
    touches.push_back(t);
  } else {
    // A finger that began and moved within one frame still reports Began for that frame.
    TouchPhase phase = (it->phase == TouchPhase::Began && t.phase == TouchPhase::Moved) ? TouchPhase::Began : t.phase;
    *it = t;
    // The assignment above took the new phase too, so the chosen one is put back. Began at one
    // position and Moved to another thus reads as Began at the second position.
    it->phase = phase;
  }
}

bool EndsATouchThatBeganThisFrame(const Touch& t) {
  if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return false;
  auto& touches = S().touches;
  auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& x) { return x.fingerId == t.fingerId; });
  // BeginFrame() has already set older touches to Stationary, so Began here can only come from an
  // event applied in this same pass.
  return it != touches.end() && it->phase == TouchPhase::Began;
}

}  // namespace

bool Input::GetMouseButton(int b) { return b >= 0 && b < kButtons && S().buttons[b].held; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kButtons && S().buttons[b].down; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kButtons && S().buttons[b].up; }
glm::vec3 Input::mousePosition() { return {S().mouse, 0.0f}; }
glm::vec2 Input::mouseScrollDelta() { return S().scroll; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int i) {
  // The default Touch has finger 0 and phase Began, so callers must go by touchCount() and not by
  // the result.
  if (i < 0 || i >= touchCount()) return {};
  return S().touches[i];
}

bool Input::GetKey(KeyCode key) {
  // Uses find() so that asking about a key never pressed adds no entry to the map.
  auto it = S().keys.find(static_cast<int>(key));
  return it != S().keys.end() && it->second.held;
}
bool Input::GetKeyDown(KeyCode key) {
  auto it = S().keys.find(static_cast<int>(key));
  return it != S().keys.end() && it->second.down;
}
bool Input::GetKeyUp(KeyCode key) {
  auto it = S().keys.find(static_cast<int>(key));
  return it != S().keys.end() && it->second.up;
}
bool Input::isHandheld() { return S().handheld; }
void Input::SetHandheld(bool handheld) { S().handheld = handheld; }

void Input::InjectMouseButton(int button, bool down) { S().queue.push_back(MouseButtonEvent{button, down}); }
void Input::InjectMousePosition(glm::vec2 p) { S().queue.push_back(MouseMoveEvent{p}); }
void Input::InjectScroll(glm::vec2 d) { S().queue.push_back(ScrollEvent{d}); }
void Input::InjectKey(KeyCode key, bool down) { S().queue.push_back(KeyEvent{key, down}); }
void Input::InjectTouch(int fingerId, glm::vec2 position, TouchPhase phase) {
  S().queue.push_back(TouchEvent{Touch{fingerId, position, phase}});
}

void Input::BeginFrame() {
  State& s = S();
  for (auto& b : s.buttons) b.down = b.up = false;
  for (auto& [code, k] : s.keys) k.down = k.up = false;
  s.scroll = glm::vec2(0.0f);
  // Fingers lifted last frame are gone; the ones still down rest until they move again.
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : s.touches) t.phase = TouchPhase::Stationary;

  std::vector<Event>& later = s.later;
  later.clear();
  for (const Event& e : s.queue) {
    if (!later.empty()) {
      later.push_back(e);  // keeps the order of what follows a postponed lift
      continue;
    }
    if (auto* b = std::get_if<MouseButtonEvent>(&e)) {
      if (b->button >= 0 && b->button < kButtons) Press(s.buttons[b->button], b->down);
    } else if (auto* m = std::get_if<MouseMoveEvent>(&e)) {
      s.mouse = m->position;
    } else if (auto* w = std::get_if<ScrollEvent>(&e)) {
      s.scroll += w->delta;
    } else if (auto* k = std::get_if<KeyEvent>(&e)) {
      Press(s.keys[static_cast<int>(k->key)], k->down);
    } else if (auto* t = std::get_if<TouchEvent>(&e)) {
      if (EndsATouchThatBeganThisFrame(t->touch)) {
        // A tap that begins and lifts between two frames would otherwise only ever say Ended: its
        // Began would be lost. The lift waits for the next frame.
        later.push_back(e);
        continue;
      }
      ApplyTouch(t->touch);
    }
  }
  // The two lists trade places: each keeps its storage, so feeding input calls no heap once warm.
  std::swap(s.queue, later);
  later.clear();
}

void Input::Reset() {
  // The handheld setting does not come from events, so it survives the reset.
  bool handheld = S().handheld;
  S() = State{};
  S().handheld = handheld;
}

}  // namespace engine
