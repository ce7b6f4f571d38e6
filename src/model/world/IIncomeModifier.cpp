/*
 * Keeps one registered modifier in a plain pointer without owning it; a later Set replaces the
 * earlier one.
 */
#include "model/world/IIncomeModifier.h"

namespace K537_Game {

namespace {
IIncomeModifier* current = nullptr;
}

IIncomeModifier* IIncomeModifier::Current() { return current; }
void IIncomeModifier::Set(IIncomeModifier* modifier) { current = modifier; }
void IIncomeModifier::Clear(const IIncomeModifier* modifier) {
  if (current == modifier) current = nullptr;
}

}  // namespace K537_Game
