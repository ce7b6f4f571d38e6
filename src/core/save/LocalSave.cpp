#include "core/save/LocalSave.h"

#include <algorithm>

#include "core/save/BaseSaveData.h"
#include "platform/prefs.h"

using engine::PrefsStore;

float LocalSave::GetFloat(std::string_view key, float defaultValue) { return PrefsStore::Instance().GetFloat(key, defaultValue); }
int LocalSave::GetInt(std::string_view key, int defaultValue) { return PrefsStore::Instance().GetInt(key, defaultValue); }
std::string LocalSave::GetString(std::string_view key, std::string_view defaultValue) {
  return PrefsStore::Instance().GetString(key, std::string(defaultValue));
}
bool LocalSave::GetBool(std::string_view key, bool defaultValue) {
  return PrefsStore::Instance().GetInt(key, defaultValue ? 1 : 0) == 1;
}
bool LocalSave::HasKey(std::string_view key) { return PrefsStore::Instance().HasKey(key); }
engine::PrefsKind LocalSave::KindOf(std::string_view key) { return PrefsStore::Instance().KindOf(key); }
void LocalSave::SetAside(std::string_view key, std::string_view reason) { PrefsStore::Instance().SetAside(key, reason); }
void LocalSave::SetFloat(std::string_view key, float value) { PrefsStore::Instance().SetFloat(key, value); }
void LocalSave::SetInt(std::string_view key, int value) { PrefsStore::Instance().SetInt(key, value); }
void LocalSave::SetString(std::string_view key, std::string_view value) { PrefsStore::Instance().SetString(key, value); }
void LocalSave::SetBool(std::string_view key, bool value) { PrefsStore::Instance().SetInt(key, value ? 1 : 0); }
void LocalSave::DeleteAll() { PrefsStore::Instance().DeleteAll(); }
std::string LocalSave::TakeWriteTrouble() { return PrefsStore::Instance().TakeWriteTrouble(); }

void LocalSave::OnUpdate() {
  // By index: a value's write never adds or removes values, but the count is read each step anyway.
  for (std::size_t i = 0; i < list_.size(); ++i) list_[i]->OnUpdate();
}

void LocalSave::ResetAllData() {
  DeleteAll();
  for (std::size_t i = 0; i < list_.size(); ++i) list_[i]->DeleteAll();
}

void LocalSave::Unregister(BaseSaveData* value) {
  // Values usually die in the reverse order of their birth: search from the back.
  auto it = std::find(list_.rbegin(), list_.rend(), value);
  if (it != list_.rend()) list_.erase(std::next(it).base());
}
