/*
 * Ties a step's flag to a save key built from its enum name, so renaming the step loses the saved
 * flag.
 */
#include "goals/guide/Guide.h"

#include "core/text/TextFormat.h"

namespace K537_Game {

Guide::Guide(GuideProgress step)
    : step(step), isComplete(TextFormat::Format("Guide_{0}_isComplete", engine::EnumName(step)), false) {}

}  // namespace K537_Game
