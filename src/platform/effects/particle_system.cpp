/*
 * Simulates short-lived particles on the CPU, from emission to death. Play opens a cycle, and
 * Update passes the frame's time to Simulate, which emits the burst and the rate's share, then
 * ages, moves and recolours the particles and removes the expired ones. Emission goes through
 * Emit, which enforces the cap, to Spawn, which draws its variation from the generator in rng_.
 * Stop only ends emission unless asked to clear, so Simulate must keep running for the remaining
 * particles to die.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/effects.h"
#include "platform/effects/enabled_list.h"
#include "platform/loop.h"
#include "platform/resources.h"

namespace engine {

TIDY_REGISTER_COMPONENT(ParticleSystem)

namespace {

EnabledList<ParticleSystem>& Systems() {
  static EnabledList<ParticleSystem> list;
  return list;
}

constexpr float kGravity = 9.81f;

}  // namespace

ParticleSystem::ParticleSystem() {
  // Systems made in the same order draw the same particles: runs replay.
  static std::uint32_t nextSeed = 0x2545F491u;
  nextSeed = nextSeed * 1664525u + 1013904223u;
  // The generator in Random01 would stay at zero forever if seeded with zero; setting the low bit
  // rules that out.
  rng_ = nextSeed | 1u;
}

const std::vector<ParticleSystem*>& ParticleSystem::All() { return Systems().items(); }

float ParticleSystem::Random01() {
  // xorshift32: small, fast and good enough for sparks.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  burstDone_ = false;
  cycleTime_ = 0;
  emitCarry_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < std::max(maxParticles, 0); ++i) Spawn();
}

// Changing the number or order of Random01 calls here changes what a given seed draws.
void ParticleSystem::Spawn() {
  Particle p;
  // A direction inside the cone about up: uniform over the cap's area.
  float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
  // A 30 degree cone gives cosMax 0.866, so cosTheta falls between 0.866 and 1; at 180 degrees it
  // spans -1 to 1.
  float cosTheta = 1.0f - Random01() * (1.0f - cosMax);
  float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  float phi = Random01() * 2.0f * std::numbers::pi_v<float>;
  glm::vec3 dir(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
  glm::vec3 offset = shapeRadius > 0 ? dir * (shapeRadius * std::sqrt(Random01())) : glm::vec3(0);
  float speedNow = startSpeed * (1.0f + speedRandomness * (2.0f * Random01() - 1.0f));
  if (useWorldSpace && node()) {
    p.position = node()->TransformPoint(offset);
    p.velocity = glm::normalize(node()->TransformDirection(dir)) * speedNow;
  } else {
    p.position = offset;
    p.velocity = dir * speedNow;
  }
  // The floor keeps the division by lifetime in Simulate away from zero.
  p.lifetime = std::max(0.01f, startLifetime * (1.0f + lifetimeRandomness * (2.0f * Random01() - 1.0f)));
  p.size = startSize;
  p.color = startColor;
  p.rotation = Random01() * 360.0f;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds < 0) seconds = 0;
  // Emission first, so a burst played this frame is visible this frame.
  if (playing_) {
    if (!burstDone_) {
      Emit(burstCount);
      burstDone_ = true;
    }
    float cycle = std::max(duration, 0.01f);
    // Only the part of the step inside the cycle emits: 0.9 s into a 1 s cycle, a 0.25 s step
    // emits for 0.1 s.
    float emitting = std::min(seconds, std::max(0.0f, cycle - cycleTime_));
    emitCarry_ += std::max(rateOverTime, 0.0f) * emitting;
    // Whole particles leave and the fraction waits: a rate of 30 at 1/60 s owes 0.5 a frame, so
    // one appears every second frame.
    int owed = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(owed);
    Emit(owed);
    cycleTime_ += seconds;
    if (cycleTime_ >= cycle) {
      if (looping) {
        // The overshoot carries into the next cycle, whose burst waits for the next call.
        cycleTime_ = std::fmod(cycleTime_, cycle);
        burstDone_ = false;
      } else {
        playing_ = false;
        cycleTime_ = cycle;
      }
    }
  }
  if (seconds == 0) return;
  // In world space gravity pulls down the world; in local space down the node's own axis.
  glm::vec3 pull(0, -kGravity * gravity, 0);
  if (!useWorldSpace && node()) pull = node()->InverseTransformPoint(node()->position() + pull);
  // Without the floor, drag times step above 1 would reverse the velocity; drag 2 over 0.1 s keeps
  // 0.8 of it.
  float keep = std::max(0.0f, 1.0f - drag * seconds);
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity = (p.velocity + pull * seconds) * keep;
    p.position += p.velocity * seconds;
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    p.size = startSize + (endSize - startSize) * t;
    p.color = glm::mix(startColor, endColor, t);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::OnEnable() {
  Systems().Add(this, index_);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Systems().Remove(index_, [](ParticleSystem* s) -> int& { return s->index_; });
  // A pooled effect comes back fresh: nothing left over from its last showing.
  Stop(true);
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::Fields(FieldVisitor& v) {
  v.Field("duration", duration);
  v.Field("looping", looping);
  v.Field("playOnAwake", playOnAwake);
  v.Field("burstCount", burstCount);
  v.Field("rateOverTime", rateOverTime);
  v.Field("startLifetime", startLifetime);
  v.Field("lifetimeRandomness", lifetimeRandomness);
  v.Field("startSpeed", startSpeed);
  v.Field("speedRandomness", speedRandomness);
  v.Field("startSize", startSize);
  v.Field("endSize", endSize);
  v.Field("startColor", startColor);
  v.Field("endColor", endColor);
  v.Field("gravity", gravity);
  v.Field("drag", drag);
  v.Field("coneAngle", coneAngle);
  v.Field("shapeRadius", shapeRadius);
  v.Field("maxParticles", maxParticles);
  v.Field("useWorldSpace", useWorldSpace);
  v.Field("useUnscaledTime", useUnscaledTime);
  v.Field("texture", texture);
}

}  // namespace engine
