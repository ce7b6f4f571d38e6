#pragma once
// The registry of every persistent value, flushed once per frame (after the timers), and the only code
// that talks to the preference store.
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "platform/prefs.h"

class BaseSaveData;

class LocalSave : public Singleton<LocalSave> {
  TIDY_TYPE_NAME("LocalSave")

 public:
  // Pass-throughs to the store.
  static float GetFloat(std::string_view key, float defaultValue);
  static int GetInt(std::string_view key, int defaultValue);
  static std::string GetString(std::string_view key, std::string_view defaultValue);
  static bool GetBool(std::string_view key, bool defaultValue);  // the stored integer is 1
  static bool HasKey(std::string_view key);
  static engine::PrefsKind KindOf(std::string_view key);
  // Keeps the key's stored row in the save's table of rejected rows before it is written again.
  static void SetAside(std::string_view key, std::string_view reason);
  static void SetFloat(std::string_view key, float value);
  static void SetInt(std::string_view key, int value);
  static void SetString(std::string_view key, std::string_view value);
  static void SetBool(std::string_view key, bool value);  // 1 or 0
  static void DeleteAll();                                 // removes every key of the store
  // Why changes are not reaching the save file, once per stretch of trouble; empty when all is well.
  static std::string TakeWriteTrouble();

  // Writes every dirty value, in registry order; unchanged values cost no store write.
  void OnUpdate();
  // Wipes the store, then reloads every value (all return to their defaults). A debug-tool reset.
  void ResetAllData();

  const std::vector<BaseSaveData*>& list() const { return list_; }

 private:
  friend class BaseSaveData;
  void Register(BaseSaveData* value);
  void Unregister(BaseSaveData* value);
  void NoteDirty(BaseSaveData* value);

  static inline unsigned long nextSerial_ = 1;
  const unsigned long serial_ = nextSerial_++;
  std::size_t nextOrder_ = 0;
  std::vector<BaseSaveData*> list_;
  std::vector<BaseSaveData*> dirty_, flushing_;  // marked since the last flush; keep their capacity
};
