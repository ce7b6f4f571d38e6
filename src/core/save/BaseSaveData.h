#pragma once
// The root of the persistent values: every one registers with LocalSave when it is constructed and is
// flushed by it once per frame. A value leaves the registry when it is destroyed (the game keeps its
// values for the life of the process; tests and tools do not), so the registry never dangles.
#include <cstddef>

#include "core/LogClass.h"

class BaseSaveData : public LogClass {
  TIDY_TYPE_NAME("BaseSaveData")

 public:
  ~BaseSaveData() override;
  BaseSaveData(const BaseSaveData&) = delete;
  BaseSaveData& operator=(const BaseSaveData&) = delete;

  // Writes the in-memory value to the store with the value's encoding.
  virtual void SetLocalValue() = 0;
  // Writes the value when it changed since it was last written.
  virtual void OnUpdate() = 0;
  // Reloads the value from the store (after a wipe: its default); dirtiness is left as it is.
  virtual void DeleteAll() = 0;

  bool IsNeedSave() const { return isNeedSave; }

 protected:
  BaseSaveData();
  // Marks the value for the end-of-frame flush; the registry keeps a list of what is marked, so that
  // a frame in which nothing changed looks at no value.
  void MarkNeedSave();
  bool isNeedSave = false;

 private:
  friend class LocalSave;
  unsigned long registrySerial_ = 0;  // which registry knows this value
  std::size_t registryOrder_ = 0;     // its place in that registry
};
