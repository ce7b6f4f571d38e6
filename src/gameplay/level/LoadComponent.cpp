/*
 * Exposes the hero's start node under the key "CharacterBirth"; InitData only logs, whatever
 * arguments it is given.
 */
#include "gameplay/level/LoadComponent.h"

#include "platform/resources.h"

namespace K537_Game {

TIDY_REGISTER_COMPONENT(LoadComponent)

void LoadComponent::Fields(engine::FieldVisitor& v) {
  DataMonBehaviour::Fields(v);
  v.Field("CharacterBirth", characterBirth);
}

void LoadComponent::InitData(const std::vector<std::any>&) { Log("InitData"); }

}  // namespace K537_Game
