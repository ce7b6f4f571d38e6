#pragma once
// What the component bases need of a clickable button. The UI toolkit's button component implements
// it (platform/ui.h declares it, so the engine's button can); the core knows no widget.
#include "platform/ui.h"

using IButton = engine::IButton;
