#pragma once
// The moment something opens: a new area or a house says so in a toast and showers coins in front of
// the camera (the unlock sound is the model's), so an unlock crossed at a run is not missed.
#include <string>

namespace K537_Game {
class BaseHouse;
class WorldInfo;
}  // namespace K537_Game

namespace UnlockCheer {

// The toast's text for what opened; empty for a kind that says nothing.
std::string TextFor(const K537_Game::WorldInfo& world);
std::string TextFor(const K537_Game::BaseHouse& house);
// Shows `text` (when not empty) and the shower.
void Cheer(const std::string& text);

}  // namespace UnlockCheer
