/*
 * Adds poolType to the fields visited, after the base component's own.
 */
#include "core/pool/AbstractPool.h"

AbstractPool::~AbstractPool() = default;

void AbstractPool::Fields(engine::FieldVisitor& v) {
  BaseMonBehaviour::Fields(v);
  v.Field("poolType", poolType);
}
