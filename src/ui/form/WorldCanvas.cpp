/*
 * Looks up the Canvas on its own node and takes its camera; without one, both pointers stay null.
 */
#include "ui/form/WorldCanvas.h"

#include "platform/resources.h"

TIDY_REGISTER_COMPONENT(WorldCanvas)

void WorldCanvas::Init() {
  ShowCanvas = node()->GetComponent<engine::Canvas>();
  if (!ShowCanvas) {
    WarnLog("no canvas on the world canvas object; labels in the world are seen through the main camera");
    return;
  }
  ShowCamera = ShowCanvas->worldCamera;
}
