#include "core/save/BaseSaveData.h"

#include "core/save/LocalSave.h"

BaseSaveData::BaseSaveData() { LocalSave::Instance().Register(this); }

BaseSaveData::~BaseSaveData() {
  // After a test reset of the singletons the registry may be gone (or be a new one that never knew us).
  if (LocalSave::HasInstance()) LocalSave::Instance().Unregister(this);
}

void BaseSaveData::MarkNeedSave() {
  if (isNeedSave) return;
  isNeedSave = true;
  if (LocalSave::HasInstance()) LocalSave::Instance().NoteDirty(this);
}
