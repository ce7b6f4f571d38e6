/*
 * Defines the destructor and registers BasePool as a component type.
 */
#include "core/pool/BasePool.h"

#include "platform/resources.h"

BasePool::~BasePool() = default;

TIDY_REGISTER_COMPONENT(BasePool)
