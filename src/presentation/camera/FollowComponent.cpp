#include "presentation/camera/FollowComponent.h"

#include "platform/resources.h"

TIDY_REGISTER_COMPONENT(FollowComponent)

void FollowComponent::Update() { Copy(); }
void FollowComponent::LateUpdate() { Copy(); }

void FollowComponent::Copy() {
  // The hero's object may have been destroyed this frame: the node then stays where it was.
  if (followNode && !followNode->IsDestroyPending()) node()->SetPosition(followNode->position());
}

void FollowComponent::Fields(engine::FieldVisitor& v) {
  BaseMonBehaviour::Fields(v);
  v.Field("followNode", followNode);
}
