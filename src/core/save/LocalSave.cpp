/*
 * Gives access to the preference store and keeps the registry of persistent values. Values
 * register on construction and report through NoteDirty when they first change; OnUpdate then
 * writes just the reported ones. Registered pointers are not owned, so Unregister has to remove a
 * dying value from each list that may hold it.
 */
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
  // Bools are stored as the integers 1 and 0; a stored integer other than 1 reads as false.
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

void LocalSave::Register(BaseSaveData* value) {
  // The serial ties the value to this registry, and the rising order number lets OnUpdate restore
  // registration order.
  value->registrySerial_ = serial_;
  value->registryOrder_ = nextOrder_++;
  list_.push_back(value);
}

// MarkNeedSave calls this only when the flag goes from false to true, so a value already marked is
// not listed again.
void LocalSave::NoteDirty(BaseSaveData* value) {
  // A value made before a test reset of the singletons belongs to no registry alive: it is not ours.
  if (value->registrySerial_ == serial_) dirty_.push_back(value);
}

void LocalSave::OnUpdate() {
  if (dirty_.empty()) return;
  // The swap leaves dirty_ empty, so a value newly marked during the flush waits for the next
  // OnUpdate. Orders 7, 2, 5 are then sorted to 2, 5, 7.
  flushing_.swap(dirty_);
  // In registry order, as a walk over every value would write them; a handful, so sorted by insertion.
  for (std::size_t i = 1; i < flushing_.size(); ++i)
    for (std::size_t j = i; j > 0 && flushing_[j]->registryOrder_ < flushing_[j - 1]->registryOrder_; --j)
      std::swap(flushing_[j], flushing_[j - 1]);
  for (std::size_t i = 0; i < flushing_.size(); ++i) flushing_[i]->OnUpdate();
  flushing_.clear();
}

void LocalSave::ResetAllData() {
  // The store is wiped first because each value then reloads from it; the other way round they
  // would read back their old contents.
  DeleteAll();
  for (std::size_t i = 0; i < list_.size(); ++i) list_[i]->DeleteAll();
}

void LocalSave::Unregister(BaseSaveData* value) {
  // Values usually die in the reverse order of their birth: search from the back.
  auto it = std::find(list_.rbegin(), list_.rend(), value);
  // A reverse iterator's base() points one element past the one it names, so stepping on once
  // before base() gives the forward iterator to the found value.
  if (it != list_.rend()) list_.erase(std::next(it).base());
  // A marked value may still be queued; left there, a later flush would call into a destroyed
  // object.
  if (value->IsNeedSave()) {
    std::erase(dirty_, value);
    std::erase(flushing_, value);
  }
}
