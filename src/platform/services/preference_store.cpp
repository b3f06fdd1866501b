/*
 * Keeps integers and strings in one map, so a key holds a single value and setting it replaces one
 * of the other type. Reading a key as the wrong type gives 0 or the empty string, as if it were
 * missing, though HasKey still finds it. Reads do not create keys.
 */
#include "platform/services/preference_store.h"

namespace ma {

std::int64_t MemoryPreferenceStore::GetInt(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0;
  if (const auto* v = std::get_if<std::int64_t>(&it->second)) return *v;
  return 0;
}

void MemoryPreferenceStore::SetInt(const std::string& key, std::int64_t value) { values_[key] = value; }

std::string MemoryPreferenceStore::GetString(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return {};
  if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  return {};
}

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
}

bool MemoryPreferenceStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }
void MemoryPreferenceStore::DeleteKey(const std::string& key) { values_.erase(key); }
void MemoryPreferenceStore::DeleteAll() { values_.clear(); }

}  // namespace ma
