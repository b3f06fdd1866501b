#pragma once
// The player's record: a small key/value store of integers and strings.
// A missing key reads as 0 or the empty string. Integers are kept as 64-bit.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>

namespace ma {

using PrefValue = std::variant<std::int64_t, std::string>;

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual std::int64_t GetInt(const std::string& key) const = 0;      // 0 when missing
  virtual void SetInt(const std::string& key, std::int64_t value) = 0;
  virtual std::string GetString(const std::string& key) const = 0;   // "" when missing
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;

  // Writes are buffered; the host commits once per frame and at exit.
  virtual void Commit() {}
  // Every key and value, for the automation protocol and debugging.
  virtual std::map<std::string, PrefValue> All() const = 0;
};

// In-memory store: tests, and the fallback when no database can be written.
class MemoryPreferenceStore : public PreferenceStore {
 public:
  // Starts with the given record (one read from a file that cannot be written).
  explicit MemoryPreferenceStore(std::map<std::string, PrefValue> values = {}) : values_(std::move(values)) {}
  std::int64_t GetInt(const std::string& key) const override;
  void SetInt(const std::string& key, std::int64_t value) override;
  std::string GetString(const std::string& key) const override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  std::map<std::string, PrefValue> All() const override { return values_; }

 private:
  std::map<std::string, PrefValue> values_;
};

}  // namespace ma
