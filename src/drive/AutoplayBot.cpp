#include "drive/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "drive/ScreenText.h"
#include "drive/WindowPixels.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/navigation.h"
#include "platform/scene.h"

namespace drive {

namespace {

// Forms that stay up during play and never need closing.
bool IsHud(const std::string& form) {
  static const char* kHud[] = {"UIMain", "UIPlayer", "UIEffect", "UIGoldEffect", "UIMessage", "UIFPS", "UILoading"};
  for (const char* h : kHud)
    if (form == h) return true;
  return false;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

constexpr double kSpinEvery = 150.0;      // seconds between looks at the wheel
constexpr double kMatRest = 40.0;         // seconds before a house is visited again
constexpr double kPickupRest = 60.0;      // seconds before a tool pickup is walked into again
constexpr double kSettingsEvery = 300.0;  // seconds between looks at the settings
constexpr double kGoalsRest = 45.0;       // seconds between visits to the goals list while its badge shows
constexpr float kSteerRadius = 60.0f;     // pixels the finger is held from where it came down
constexpr float kStuckDistance = 0.25f;
constexpr double kStuckSeconds = 1.5;

}  // namespace

AutoplayBot::AutoplayBot(engine::Scene& scene, InputDriver& input) : scene_(scene), input_(input) {}

void AutoplayBot::Step(double now) {
  if (now + 1e-9 < nextThink_) return;
  nextThink_ = now + kThinkEvery;
  const std::string before = activity_;
  Think(now);
  if (activity_ != before) engine::log::Info("AutoplayBot: " + activity_ + " at " + std::to_string(now));
}

bool AutoplayBot::TapButton(double now, const UiElement& e, double pause) {
  if (!e.interactable) return false;
  StopSteering();
  input_.Tap(UiProbe::TapPoint(e));
  busyUntil_ = now + pause;
  ++panelTaps_;
  return true;
}

bool AutoplayBot::TapNamed(double now, std::vector<UiElement>& buttons, const std::string& suffix, double pause) {
  for (const UiElement& e : buttons)
    if (EndsWith(e.path, "/" + suffix) && e.interactable) return TapButton(now, e, pause);
  return false;
}

void AutoplayBot::Think(double now) {
  if (now < busyUntil_ || !input_.Idle()) return;
  const std::vector<UiElement> ui = UiProbe::Collect(false);
  const TownView town = watcher_.Read(scene_, now, ui);
  if (HandlePanels(now, ui, town)) return;
  if (!town.ready) return;

  // The HUD's offers: a flying reward bubble, and the wheel now and then.
  if (auto bubble = UiProbe::FindIn(ui, "UIMain/flyReward/bubble"); bubble && TapButton(now, *bubble, 0.6)) {
    activity_ = "flying reward";
    return;
  }
  if (now - lastSpin_ > kSpinEvery) {
    lastSpin_ = now;
    if (auto spin = UiProbe::FindIn(ui, "UIMain/btnSpin"); spin && TapButton(now, *spin, 0.6)) {
      activity_ = "open the wheel";
      return;
    }
  }
  // Tasks ready to collect light the tasks button's badge; the settings are tried now and then.
  if (auto badge = UiProbe::FindIn(ui, "UIMain/btnTask/badge"); badge && badge->visible) {
    if (auto tasks = UiProbe::FindIn(ui, "UIMain/btnTask"); tasks && TapButton(now, *tasks, 0.6)) {
      activity_ = "open the tasks";
      return;
    }
  }
  // Achievements reached light the Goals badge: their income rewards are worth collecting.
  if (now - lastGoals_ > kGoalsRest) {
    if (auto badge = UiProbe::FindIn(ui, "UIMain/btnAchievement/badge"); badge && badge->visible) {
      if (auto goals = UiProbe::FindIn(ui, "UIMain/btnAchievement"); goals && TapButton(now, *goals, 0.6)) {
        lastGoals_ = now;
        activity_ = "open the goals";
        return;
      }
    }
  }
  if (now - lastSettings_ > kSettingsEvery) {
    lastSettings_ = now;
    if (auto settings = UiProbe::FindIn(ui, "UIMain/btnSetting"); settings && TapButton(now, *settings, 0.6)) {
      activity_ = "open the settings";
      return;
    }
  }
  ChooseTarget(now, town);
  Steer(now, town);
}

// ---------------------------------------------------------------------------------------------
// Panels

bool AutoplayBot::HandlePanels(double now, const std::vector<UiElement>& ui, const TownView& town) {
  // The topmost open panel is the last form drawn that is not part of the HUD.
  std::string top;
  for (const UiElement& e : ui)
    if (!e.inWorld && !IsHud(e.form) && e.visible) top = e.form;
  if (top.empty()) {
    if (!panel_.empty()) {
      // A house panel just closed: remember the visit, and step off its mat before the next one.
      if (target_.goal == Goal::Mat && target_.mat)
        matVisited_[{int(*target_.mat), target_.world}] = now, leaveMat_ = true, target_ = {};
      panel_.clear();
    }
    return false;
  }
  StopSteering();
  if (top != panel_) {
    panel_ = top;
    panelSince_ = now;
    panelTaps_ = 0;
    panelStage_ = 0;
    activity_ = "panel " + top;
  }
  std::vector<UiElement> buttons;
  for (const UiElement& e : ui)
    if (e.form == top && e.button && e.visible) {
      UiElement probe = e;
      probe.interactable = UiProbe::WhyNotTappable(e).empty();
      buttons.push_back(probe);
    }
  ReadHousePanel(now, top, ui, town);
  if (HandlePanel(now, top, buttons, ui, town)) return true;
  // Done with it, or a panel it does not know: close it.
  for (const char* close : {"btn_close", "btnClose", "btn_ok", "btnOk", "close"})
    if (TapNamed(now, buttons, close, 0.5)) return true;
  if (now - panelSince_ > 10) {
    // Nothing to close it with from here; Escape is what a player would try next.
    input_.HoldKey(engine::KeyCode::Escape, 0.05);
    busyUntil_ = now + 0.5;
  }
  return true;
}

namespace {

// The figure a label under `button` shows ("<button path>/lb_levelCost").
std::optional<double> LabelAmount(const std::vector<UiElement>& ui, const std::string& path) {
  if (auto label = UiProbe::FindIn(ui, path); label && label->text) return ScreenAmount(*label->text);
  return std::nullopt;
}

struct Offer {
  const UiElement* button = nullptr;
  double cost = 0;
};

// The cheapest of the form's buttons named `name` whose price label `costLabel` shows a figure;
// with `tappable`, only among those a press would reach.
Offer Cheapest(const std::vector<UiElement>& buttons, const std::vector<UiElement>& ui, const std::string& name,
               const std::string& costLabel, bool tappable) {
  Offer best;
  for (const UiElement& b : buttons) {
    if (!EndsWith(b.path, "/" + name) || (tappable && !b.interactable)) continue;
    const std::optional<double> cost = LabelAmount(ui, b.path + "/" + costLabel);
    if (cost && (!best.button || *cost < best.cost)) best = {&b, *cost};
  }
  return best;
}

}  // namespace

int AutoplayBot::PanelWorld(const TownView& town, MatKind kind) const {
  if (target_.goal == Goal::Mat && target_.mat == kind) return target_.world;
  const MatView* nearest = nullptr;
  for (const MatView& m : town.mats)
    if (m.kind == kind && (!nearest || Flat(m.position, town.hero) < Flat(nearest->position, town.hero))) nearest = &m;
  return nearest ? nearest->world : 0;
}

double AutoplayBot::CheapestLevelKnown() const {
  double best = -1;
  for (const auto& [key, house] : houses_)
    if (key.first == int(MatKind::Employ) && house.level > 0 && (best < 0 || house.level < best)) best = house.level;
  return best;
}

void AutoplayBot::ReadHousePanel(double now, const std::string& form, const std::vector<UiElement>& ui,
                                 const TownView& town) {
  std::optional<MatKind> kind;
  if (form == "UIHireWork") kind = MatKind::Employ;
  if (form == "UIItemInfo") kind = MatKind::Item;
  if (form == "UITrashInfo") kind = MatKind::TrashCan;
  // A panel whose house it cannot tell (no mat of its kind found yet) teaches it nothing.
  if (!kind || PanelWorld(town, *kind) == 0) return;
  std::vector<UiElement> buttons;
  for (const UiElement& e : ui)
    if (e.form == form && e.button && e.visible) buttons.push_back(e);
  if (form == "UIHireWork") {
    HouseSeen& h = houses_[{int(MatKind::Employ), PanelWorld(town, MatKind::Employ)}];
    h.seen = true;
    const Offer hire = Cheapest(buttons, ui, "btn_unlock", "lb_unlockCost", false);
    const Offer level = Cheapest(buttons, ui, "btn_level", "lb_levelCost", false);
    h.hire = hire.button ? hire.cost : -1;
    h.level = level.button ? level.cost : -1;
  } else if (form == "UIItemInfo") {
    HouseSeen& h = houses_[{int(MatKind::Item), PanelWorld(town, MatKind::Item)}];
    h.seen = true;
    double left = 0;
    for (const UiElement& e : ui)
      if (e.form == form && e.text && EndsWith(e.path, "/lb_leftTime"))
        left = std::max(left, ScreenDuration(*e.text).value_or(0));
    h.toolUntil = now + left;
  } else if (form == "UITrashInfo") {
    HouseSeen& h = houses_[{int(MatKind::TrashCan), PanelWorld(town, MatKind::TrashCan)}];
    h.seen = true;
    h.canCost = LabelAmount(ui, "UITrashInfo/panel/buttons/btn_level/lb_levelCost").value_or(-1);
  }
}

bool AutoplayBot::HandlePanel(double now, const std::string& form, std::vector<UiElement>& buttons,
                              const std::vector<UiElement>& ui, const TownView& town) {
  if (form == "UIOffline" || form == "UIOffline2" || form == "UIFlyReward") {
    // The advertisement's reward is the larger one; it is free here in all but time.
    if (panelStage_ == 0) {
      panelStage_ = 1;
      if (TapNamed(now, buttons, "btnAD", 2.5)) return true;
    }
    return false;
  }
  if (form == "UISpin") {
    if (panelStage_ == 0) {
      panelStage_ = 1;
      if (TapNamed(now, buttons, "btnFree", 6.0) || TapNamed(now, buttons, "btnHire", 8.0)) return true;
    }
    return false;
  }
  if (form == "UIHireWork") {
    if (panelTaps_ >= 12) return false;
    // Every worker the purse covers, cheapest first: a hire pays back sooner than any level.
    if (const Offer hire = Cheapest(buttons, ui, "btn_unlock", "lb_unlockCost", true); hire.button)
      return TapButton(now, *hire.button);
    // Then the cheapest level up here, while it is about the cheapest the bot knows of anywhere,
    // and only out of spare gold while pads still wait.
    const Offer level = Cheapest(buttons, ui, "btn_level", "lb_levelCost", true);
    const double known = CheapestLevelKnown();
    if (level.button && (known < 0 || level.cost <= 1.25 * known) &&
        town.gold >= (town.pads.empty() ? 1.0 : 2.5) * level.cost)
      return TapButton(now, *level.button);
    return false;
  }
  if (form == "UIItemInfo") {
    // The best tool first: select it, then rent it for gold or, failing that, for an advertisement.
    static const char* kTools[] = {"btn_qingjieche", "btn_xichenqi", "btn_saoba"};
    if (panelStage_ >= 6) return false;
    const int tool = panelStage_ / 2;
    if (panelStage_ % 2 == 0) {
      ++panelStage_;
      if (TapNamed(now, buttons, kTools[tool])) return true;
      ++panelStage_;
      return true;
    }
    ++panelStage_;
    if (TapNamed(now, buttons, "btn_get", 0.5) || TapNamed(now, buttons, "btn_add", 2.5)) {
      panelStage_ = 6;
      return true;
    }
    return true;
  }
  if (form == "UITask") {
    // Every ready claim, then close.
    if (panelTaps_ >= 3) return false;
    ++panelTaps_;
    return TapNamed(now, buttons, "btnGet", 0.6);
  }
  if (form == "UIAchievement") {
    // Every Claim in view; when none is, the list is dragged on a page, as a thumb would, up to the end.
    if (panelStage_ >= 12) return false;
    ++panelStage_;
    if (TapNamed(now, buttons, "btnGet", 0.6)) return true;
    if (panelStage_ > 5) return false;
    for (const UiElement& e : UiProbe::Collect(false))
      if (e.form == form && e.scroll && e.visible) {
        const engine::Rect v = *e.visible;  // window pixels, top-left origin
        const float x = v.x + v.width * 0.3f;
        input_.Drag(WindowToScreen({x, v.y + v.height * 0.85f}), WindowToScreen({x, v.y + v.height * 0.15f}), 0.4);
        busyUntil_ = now + 1.0;
        return true;
      }
    return false;
  }
  if (form == "UISetting") {
    // Sound and music off and on again through their switches, as a player trying them would.
    static const char* kSwitches[] = {"btnSound", "btnSound", "btnMusic", "btnMusic"};
    if (panelStage_ >= 4) return false;
    return TapNamed(now, buttons, kSwitches[panelStage_++], 0.4);
  }
  if (form == "UITrashInfo") {
    if (panelStage_ == 0) {
      panelStage_ = 1;
      if (TapNamed(now, buttons, "btn_level", 0.5) || TapNamed(now, buttons, "btn_add", 2.5)) return true;
    }
    return false;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// The town

std::optional<double> AutoplayBot::MatPrice(double now, const TownView& town, MatKind kind, int world) const {
  if (auto it = matVisited_.find({int(kind), world}); it != matVisited_.end() && now - it->second < kMatRest)
    return std::nullopt;
  const auto it = houses_.find({int(kind), world});
  // A house never looked into is worth a look: its panel tells what it sells.
  if (it == houses_.end() || !it->second.seen) return 0.0;
  const HouseSeen& h = it->second;
  switch (kind) {
    case MatKind::Employ: {
      if (h.hire >= 0 && h.hire <= town.gold) return h.hire;
      const double known = CheapestLevelKnown();
      if (h.level > 0 && h.level <= 1.25 * known && town.gold >= (town.pads.empty() ? 1.0 : 2.5) * h.level) return h.level;
      return std::nullopt;
    }
    case MatKind::Item:
      if (now < h.toolUntil) return std::nullopt;
      return 0.0;
    case MatKind::TrashCan:
      // Below the top an advertisement upgrades it for nothing.
      if (h.canCost < 0) return std::nullopt;
      return 0.0;
  }
  return std::nullopt;
}

void AutoplayBot::ChooseTarget(double now, const TownView& town) {
  std::erase_if(avoid_, [&](const auto& a) { return a.second < now; });
  auto nearestCan = [&]() -> std::optional<glm::vec3> {
    std::optional<glm::vec3> best;
    for (const glm::vec3& c : town.cans)
      if (!best || Flat(c, town.hero) < Flat(*best, town.hero)) best = c;
    return best;
  };
  auto set = [&](Goal goal, glm::vec3 where, double patience) {
    if (target_.goal != goal || Flat(target_.where, where) > 0.5f) {
      target_ = {};
      target_.goal = goal;
      target_.give_up = now + patience;
    }
    target_.where = where;
  };

  // A goal under way is kept until it is reached or runs out of patience; a full bag overrides.
  const bool full = town.capacity > 0 && town.bag >= town.capacity;
  if (full && target_.goal != Goal::Sell) {
    if (auto can = nearestCan()) {
      set(Goal::Sell, *can, 40);
      activity_ = "sell";
      return;
    }
  }
  if (target_.goal == Goal::Sell && town.bag == 0) target_ = {};
  if (target_.goal == Goal::Pad) {
    const auto pad = std::find_if(town.pads.begin(), town.pads.end(), [&](const PadView& p) { return p.id == target_.pad; });
    if (pad == town.pads.end() || pad->remaining <= 0 || town.gold < 1) target_ = {};
  }
  if (target_.goal == Goal::Collect) {
    const bool stillThere = std::any_of(town.rubbish.begin(), town.rubbish.end(),
                                        [&](const glm::vec3& r) { return Flat(r, target_.where) < 0.05f; });
    if (!stillThere) target_ = {};
  }
  if (target_.goal == Goal::Guide && !town.guideTarget) target_ = {};
  if (target_.goal == Goal::Pickup && (town.heroTool || Flat(town.hero, target_.where) < 0.4f)) {
    lastPickup_ = now;
    target_ = {};
  }
  if (target_.goal != Goal::None && now > target_.give_up) {
    if (target_.goal == Goal::Collect) avoid_.push_back({target_.where, now + 60});
    if (target_.goal == Goal::Mat && target_.mat) matVisited_[{int(*target_.mat), target_.world}] = now;
    if (target_.goal == Goal::Pickup) lastPickup_ = now;
    target_ = {};
  }
  if (target_.goal != Goal::None && target_.goal != Goal::Collect) return;

  // Step off a mat first, so that its panel can open again next time.
  if (leaveMat_) {
    bool onMat = false;
    for (const MatView& m : town.mats) onMat |= Flat(m.position, town.hero) < 2.0f;
    if (!onMat) leaveMat_ = false;
  }

  // The tutorial's line says where to go.
  if (town.guideTarget && !leaveMat_) {
    set(Goal::Guide, *town.guideTarget, 30);
    activity_ = "follow the guide";
    return;
  }
  // The cheapest thing the purse covers: an affordable pad, or a house with something to buy (a
  // house not yet looked into counts as free).
  const PadView* bestPad = nullptr;
  for (const PadView& p : town.pads)
    if (p.remaining > 0 && p.remaining <= town.gold && (!bestPad || p.remaining < bestPad->remaining)) bestPad = &p;
  const MatView* bestMat = nullptr;
  double bestMatPrice = 0;
  if (!leaveMat_)
    for (const MatView& m : town.mats) {
      const std::optional<double> price = MatPrice(now, town, m.kind, m.world);
      if (!price) continue;
      if (!bestMat || *price < bestMatPrice - 0.5 ||
          (*price <= bestMatPrice + 0.5 && Flat(m.position, town.hero) < Flat(bestMat->position, town.hero)))
        bestMat = &m, bestMatPrice = *price;
    }
  if (bestMat && (!bestPad || bestMatPrice < bestPad->remaining)) {
    set(Goal::Mat, bestMat->position, 30);
    target_.mat = bestMat->kind;
    target_.world = bestMat->world;
    activity_ = "visit a house";
    return;
  }
  if (bestPad) {
    set(Goal::Pad, bestPad->position, 30);
    target_.pad = bestPad->id;
    activity_ = "pay a pad";
    return;
  }
  // A tool pickup on offer, while the hero walks without one.
  if (!town.heroTool && now - lastPickup_ > kPickupRest) {
    const glm::vec3* nearest = nullptr;
    for (const glm::vec3& p : town.pickups)
      if (!nearest || Flat(p, town.hero) < Flat(*nearest, town.hero)) nearest = &p;
    if (nearest) {
      set(Goal::Pickup, *nearest, 30);
      activity_ = "take a tool";
      return;
    }
  }
  // A partly full bag goes to a can that is close anyway.
  if (town.bag > 0) {
    if (auto can = nearestCan(); can && Flat(*can, town.hero) < 4.0f) {
      set(Goal::Sell, *can, 15);
      activity_ = "sell";
      return;
    }
  }
  if (target_.goal == Goal::Collect) return;
  // The nearest piece of rubbish it has not given up on.
  const glm::vec3* best = nullptr;
  for (const glm::vec3& r : town.rubbish) {
    const bool avoided = std::any_of(avoid_.begin(), avoid_.end(), [&](const auto& a) { return Flat(a.first, r) < 0.05f; });
    if (!avoided && (!best || Flat(r, town.hero) < Flat(*best, town.hero))) best = &r;
  }
  if (best) {
    set(Goal::Collect, *best, 12);
    activity_ = "collect";
    return;
  }
  if (town.bag > 0) {
    if (auto can = nearestCan()) {
      set(Goal::Sell, *can, 40);
      activity_ = "sell";
      return;
    }
  }
  target_ = {};
  activity_ = "idle";
}

glm::vec2 AutoplayBot::SteeringAnchor() const {
  // Where a thumb would rest: low in the middle of the town view, away from the HUD's corners; the
  // first spot with nothing of the interface under it.
  const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
  static const glm::vec2 kSpots[] = {{0.5f, 0.3f}, {0.5f, 0.45f}, {0.35f, 0.35f}, {0.65f, 0.35f}, {0.5f, 0.6f}};
  for (const glm::vec2& s : kSpots) {
    const glm::vec2 p(s.x * w, s.y * h);
    bool clear = true;
    for (const glm::vec2& d : {glm::vec2(0), glm::vec2(kSteerRadius, 0), glm::vec2(-kSteerRadius, 0),
                               glm::vec2(0, kSteerRadius), glm::vec2(0, -kSteerRadius)})
      clear = clear && engine::EventSystem::RaycastAll(p + d).empty();
    if (clear) return p;
  }
  return {0.5f * w, 0.3f * h};
}

void AutoplayBot::StopSteering() {
  if (steering_) input_.Release();
  steering_ = false;
}

void AutoplayBot::Steer(double now, const TownView& town) {
  if (target_.goal == Goal::None) {
    StopSteering();
    return;
  }
  // Arrived? Pads and mats are stood on; rubbish and cans are walked into.
  const float distance = Flat(target_.where, town.hero);
  const float arrive = target_.goal == Goal::Pad ? 0.35f : (target_.goal == Goal::Mat || target_.goal == Goal::Pickup) ? 0.4f : 0.05f;
  if (distance < arrive) {
    StopSteering();
    lastMoved_ = lastProgress_ = now;
    lastPos_ = town.hero;
    return;
  }
  glm::vec3 next = target_.where;
  if (auto* surface = engine::NavMeshSurface::Active(&scene_)) {
    engine::NavMeshPath path;
    if (surface->CalculatePath(town.hero, target_.where, path) && path.corners.size() >= 2) {
      next = path.corners[1];
      for (std::size_t i = 1; i + 1 < path.corners.size() && Flat(next, town.hero) < 0.2f; ++i) next = path.corners[i + 1];
      // The last stretch runs to the target itself, which may stand just off the walkable surface.
      if (path.corners.size() == 2 || Flat(path.corners.back(), target_.where) > 0.3f) {
        if (Flat(next, path.corners.back()) < 0.01f) next = target_.where;
      }
    }
  }
  glm::vec2 dir(next.x - town.hero.x, next.z - town.hero.z);
  if (glm::length(dir) < 1e-4f) dir = glm::vec2(target_.where.x - town.hero.x, target_.where.z - town.hero.z);
  if (glm::length(dir) < 1e-4f) return;
  dir = glm::normalize(dir);

  // Stuck against something: sidestep for a moment.
  if (Flat(town.hero, lastPos_) > kStuckDistance) {
    lastPos_ = town.hero;
    lastMoved_ = lastProgress_ = now;
  } else if (steering_ && now - lastProgress_ > 3 * kStuckSeconds) {
    // Not even a sidestep moves it: the finger may have come down where it steers nothing (a screen
    // that was still loading). Lift it; the next decision puts it down again.
    StopSteering();
    lastMoved_ = lastProgress_ = now;
    return;
  } else if (steering_ && now - lastMoved_ > kStuckSeconds && now > wanderUntil_) {
    wanderDir_ = (int(now * 10) % 2 == 0) ? glm::vec2(-dir.y, dir.x) : glm::vec2(dir.y, -dir.x);
    wanderUntil_ = now + 0.8;
    lastMoved_ = now;
  }
  if (now < wanderUntil_) dir = wanderDir_;

  // The finger comes down on the town and is then held off its landing point towards the way to go,
  // as a thumb on the joystick would.
  if (!steering_) {
    anchor_ = SteeringAnchor();
    input_.Press(anchor_);
    steering_ = true;
    lastProgress_ = now;
    return;
  }
  input_.MoveTo(anchor_ + dir * kSteerRadius);
}

}  // namespace drive
