#pragma once
// The scene component of the hero object, bound to its model.
#include "core/component/IDataModuleInterface.h"

namespace K537_Game {

class HeroInfo;

class IHeroView : public IDataModuleInterface<HeroInfo*> {};

}  // namespace K537_Game
