#pragma once
// The scene's collider tags; a node's tag is the value's name ("Rubbish", "Ground").
#include <string_view>

#include "platform/enum_names.h"

namespace K537_Game {

enum class Tags : int {
  Untagged = 0,
  Respawn = 1,
  Finish = 2,
  EditorOnly = 3,
  MainCamera = 4,
  Player = 5,
  GameController = 6,
  Ground = 7,
  Rubbish = 8,
  TrashCan = 9,
  Unlock = 10,
  OpenUI = 11,
};
TIDY_ENUM_NAMES(Tags, Untagged, Respawn, Finish, EditorOnly, MainCamera, Player, GameController, Ground, Rubbish,
                TrashCan, Unlock, OpenUI)

inline std::string_view TagName(Tags tag) {
  for (const auto& [value, name] : engine::EnumEntries<Tags>())
    if (value == tag) return name;
  return "Untagged";
}

}  // namespace K537_Game
